#include "markora/ui/markora_dlg.h"

#include "markora/ui/about_dlg.h"
#include "markora/ui/control_ids.h"
#include "markora/ui/main_dialog_layout.h"
#include "markora/ui/main_menu.h"
#include "markora/ui/markora_icon.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QVBoxLayout>

namespace markora {

CMarkoraDlg::CMarkoraDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Markora"));
    setWindowIcon(MarkoraIcon());
    QFont dialogFont(QStringLiteral("Arial Unicode MS"), 8);
    setFont(dialogFont);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(BuildMainMenu(this, m_commands));
    auto* client = new QWidget(this);
    client->setFixedSize(MainDialogClientSize());
    layout->addWidget(client);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_controls = BuildMainDialogLayout(client);

    m_systemMenu = new QMenu(this);
    QAction* about = m_systemMenu->addAction(QStringLiteral("&About Markora..."));
    about->setProperty("commandId", ids::kCmdAbout);
    connect(about, &QAction::triggered, this, &CMarkoraDlg::About);
    auto* systemKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(systemKey, &QShortcut::activated, this, [this] { m_systemMenu->popup(mapToGlobal(QPoint(0, 0))); });

    connect(Command(ids::kCmdExit), &QAction::triggered, this, &QDialog::reject);
    connect(Command(ids::kCmdVideo), &QAction::triggered, this, [this] { ShowView(false); });
    connect(Command(ids::kCmdHistogram), &QAction::triggered, this, [this] { ShowView(true); });
}

CMarkoraDlg::~CMarkoraDlg() = default;

bool CMarkoraDlg::ShowsHistograms() const
{
    return !Command(ids::kCmdVideo)->isChecked();
}

void CMarkoraDlg::ShowView(bool histogram)
{
    Command(ids::kCmdVideo)->setChecked(!histogram);
    Command(ids::kCmdHistogram)->setChecked(histogram);
    update();
    for (QWidget* control : std::as_const(m_controls))
        control->update();
}

void CMarkoraDlg::About()
{
    CAboutDlg about(this);
    about.exec();
}

void CMarkoraDlg::contextMenuEvent(QContextMenuEvent* event)
{
    m_systemMenu->popup(event->globalPos());
}

} // namespace markora
