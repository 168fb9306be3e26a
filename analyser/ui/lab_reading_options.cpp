/*
 * Reads the two options for lab files from a command line, one call per argument, and supplies
 * their help texts. The caller's loop owns the index and the error text: the parser moves the
 * index onto a value it takes and writes the error only on failure, so the caller starts with an
 * empty error and checks it after a true result.
 */
#include "analyser/ui/lab_reading_options.h"

namespace analyser {

bool TakeLabReadingOption(const QStringList& arguments, qsizetype& i, labfiles::JointReading& reading, QString& error)
{
    const QString& option = arguments[i];
    if (option != "--markers" && option != "--up")
        return false;
    if (i + 1 >= arguments.size()) {
        error = QStringLiteral("%1 needs a value").arg(option);
        return true;
    }
    // For --up -Z at i = 0 this leaves i at 1, and the caller's own step goes on to 2. A leading
    // dash is no sign of a missing value here, as -Z is a valid axis. `option` still refers to the
    // element before.
    const QString value = arguments[++i];
    if (option == "--up") {
        reading.up = labfiles::ParseSignedAxis(value.toStdString());
        if (!reading.up)
            error = QStringLiteral("--up \"%1\": expected X, Y or Z, with a sign if need be (-Z)").arg(value);
        return true;
    }
    auto mapping = labfiles::ReadMarkerMapping(value.toStdString());
    // A mapping that cannot be read leaves the earlier reading.mapping as it was, whereas a bad
    // --up empties reading.up.
    if (!mapping.value)
        error = QStringLiteral("--markers: %1").arg(QString::fromStdString(mapping.status.message));
    else
        reading.mapping = std::move(mapping.value);
    return true;
}

QString LabReadingSynopsis() { return QStringLiteral("[--markers FILE] [--up AXIS]"); }

QString LabReadingOptions()
{
    return QStringLiteral(
        "lab files (.trc, .c3d, .csv):\n"
        "  --markers FILE the joints' markers, one JOINT=MARKER line each (L_HIP=LASI ... R_TOES=RTOE);\n"
        "                 without it the built-in marker sets are tried and the message says which\n"
        "                 matched; other markers are left out\n"
        "  --up AXIS      the vertical (X, Y, Z, -X, ...); without it the data decide (hip above knee\n"
        "                 above heel), else Z for C3D and Y for TRC and CSV");
}

} // namespace analyser
