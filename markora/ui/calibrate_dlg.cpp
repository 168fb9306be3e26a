/*
 * Turns a line drawn on a frame and a distance typed in metres into a calibration. Typed() is the
 * one place where the text becomes a calibration: ShowScale calls it on each change of the text
 * for the live scale, and accept calls it again on OK. Only accept stores the outcome, so Result()
 * stays empty until a distance has been taken.
 */
#include "markora/ui/calibrate_dlg.h"

#include "common/parse_number.h"
#include "common/prompt.h"
#include "markora/model/messages.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <cmath>

namespace markora {

std::optional<double> ReadDistance(const QString& text, const QString& localeSeparator)
{
    QString number = text.trimmed();
    // Only one mark may stand for the decimals; "1,5.0" is no number in any locale.
    if (localeSeparator != QStringLiteral(".") && number.contains(localeSeparator)) {
        if (number.contains(u'.'))
            return std::nullopt;
        // With "," as the separator "1,5" becomes "1.5"; a text typed with a point, such as "1.5",
        // goes on as it is.
        number.replace(localeSeparator, QStringLiteral("."));
    }
    return common::ParseNumber<double>(number.toStdString());
}

CCalibrateDlg::CCalibrateDlg(const labfiles::CalibrationLine& line, common::Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_line(line), m_prompt(prompt)
{
    setWindowTitle(QStringLiteral("Calibrate"));
    auto* form = new QFormLayout(this);
    const double pixels = std::hypot(line.x2 - line.x1, line.y2 - line.y1);
    m_length = new QLabel(QLocale().toString(pixels, 'f', 1) + QStringLiteral(" pixels"), this);
    form->addRow(QStringLiteral("Length of the line:"), m_length);
    m_distance = new QLineEdit(this);
    form->addRow(QStringLiteral("Length of the line in metres:"), m_distance);
    m_scale = new QLabel(this);
    form->addRow(QStringLiteral("Scale:"), m_scale);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCalibrateDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCalibrateDlg::reject);
    connect(m_distance, &QLineEdit::textChanged, this, &CCalibrateDlg::ShowScale);
    ShowScale();
}

common::Outcome<labfiles::Calibration> CCalibrateDlg::Typed() const
{
    labfiles::CalibrationLine line = m_line;
    // Text that is no number goes in as NaN, so that a refusal and its wording come from FromLine
    // alone.
    line.metres = ReadDistance(m_distance->text(), QLocale().decimalPoint()).value_or(std::nan(""));
    return labfiles::Calibration::FromLine(line);
}

void CCalibrateDlg::ShowScale()
{
    const auto typed = Typed();
    m_scale->setText(typed.value ? QLocale().toString(typed.value->MetresPerPixel(), 'g', 6) + QStringLiteral(" m/px")
                                 : QStringLiteral("-"));
}

void CCalibrateDlg::accept()
{
    auto typed = Typed();
    if (!typed.value) {
        m_prompt.Tell(common::Prompt::Icon::Warning, kCaption, typed.status.message,
                      m_distance->text().toStdString());
        m_distance->setFocus();
        return;
    }
    // The result is stored before the base class closes the dialog, so it is there when exec()
    // returns to the caller.
    m_result = std::move(typed.value);
    QDialog::accept();
}

} // namespace markora
