/*
 * Builds one combo box per joint slot and turns the choices back into marker names. The row number
 * links the two: row 0 is "(none)" and row n stands for m_markers[n - 1], so the constructor and
 * Mapping() must agree on the order. AskMarkerMapping runs the dialog through the prompt and reads
 * the choices only after OK.
 */
#include "uikit/marker_mapping_dlg.h"

#include "uikit/control_id.h"

#include "labfiles/joint_slots.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace uikit {

CMarkerMappingDlg::CMarkerMappingDlg(const QString& file, const std::vector<std::string>& markers, QWidget* parent)
    : QDialog(parent), m_markers(markers)
{
    setWindowTitle(QStringLiteral("Markers of the joints"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("No marker set known to the program names the joints of %1.\n"
                                           "Choose the marker of each joint (a leg needs all five):").arg(file), this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* form = new QFormLayout;
    for (int slot = 0; slot < 10; ++slot) {
        auto* list = new QComboBox(this);
        list->addItem(QStringLiteral("(none)"));
        for (const std::string& marker : markers)
            list->addItem(QString::fromStdString(marker));
        SetControlId(list, 1 + slot);
        form->addRow(QString::fromLatin1(labfiles::SlotMarkerName(slot)), list);
        m_lists[static_cast<std::size_t>(slot)] = list;
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The button box only emits signals; without these connections neither button would close the
    // dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

labfiles::MarkerMapping CMarkerMappingDlg::Mapping() const
{
    labfiles::MarkerMapping mapping;
    // With markers A and B, row 2 gives m_markers[1], which is B. Row 0 leaves the slot's entry as
    // default-constructed. Choices are returned as made, including a marker chosen twice or a leg
    // with joints left out.
    for (std::size_t s = 0; s < 10; ++s)
        if (const int chosen = m_lists[s]->currentIndex(); chosen > 0)
            mapping.markers[s] = m_markers.at(static_cast<std::size_t>(chosen - 1));
    return mapping;
}

std::optional<labfiles::MarkerMapping> AskMarkerMapping(WindowPrompt& prompt, QWidget* parent, const QString& file,
                                                        const std::vector<std::string>& markers)
{
    CMarkerMappingDlg dialog(file, markers, parent);
    if (prompt.Run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.Mapping();
}

} // namespace uikit
