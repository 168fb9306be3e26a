/*
 * Builds the File, View and Tools menus and enters each command's action in `commands` under its
 * id. No handler is attached here: the dialog looks the actions up by id and connects them itself.
 * The bar belongs to `parent` and owns its menus and their actions, so the map only borrows
 * pointers.
 */
#include "markora/ui/main_menu.h"

#include "markora/ui/control_ids.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace markora {
namespace {

// An id may be used only once in the whole menu bar, since a second insert under it would replace
// the first action in the map.
QAction* Item(QMenu* menu, QHash<int, QAction*>& commands, const char* text, int id)
{
    QAction* action = menu->addAction(QString::fromLatin1(text));
    action->setProperty("commandId", id);
    commands.insert(id, action);
    return action;
}

} // namespace

QMenuBar* BuildMainMenu(QWidget* parent, QHash<int, QAction*>& commands)
{
    auto* bar = new QMenuBar(parent);

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    QMenu* stream1 = file->addMenu(QStringLiteral("Stream &1"));
    Item(stream1, commands, "&Open", ids::kCmdOpen1);
    Item(stream1, commands, "&Reset", ids::kCmdReset1);
    QMenu* stream2 = file->addMenu(QStringLiteral("Stream &2"));
    Item(stream2, commands, "&Open", ids::kCmdOpen2);
    Item(stream2, commands, "&Reset", ids::kCmdReset2);
    file->addSeparator();
    Item(file, commands, "Export...", ids::kCmdExportLab);
    Item(file, commands, "Start Analyser", ids::kCmdStartAnalyser);
    Item(file, commands, "Start Skelvio 2", ids::kCmdStartSkelvio);
    file->addSeparator();
    Item(file, commands, "Exit", ids::kCmdExit);

    QMenu* view = bar->addMenu(QStringLiteral("View"));
    QAction* video = Item(view, commands, "Video", ids::kCmdVideo);
    QAction* histogram = Item(view, commands, "Histogram", ids::kCmdHistogram);
    // Check marks only: the handlers move the mark themselves.
    video->setCheckable(true);
    histogram->setCheckable(true);
    // Video is the view at the start, and CMarkoraDlg::ShowsHistograms reads the view from this
    // mark.
    video->setChecked(true);

    QMenu* tools = bar->addMenu(QStringLiteral("Tools"));
    QMenu* sync = tools->addMenu(QStringLiteral("Synchronization"));
    Item(sync, commands, "Find Samples", ids::kCmdFindSamples);
    sync->addSeparator();
    Item(sync, commands, "Lock", ids::kCmdLock);
    Item(sync, commands, "Unlock", ids::kCmdUnlock);
    QMenu* joints = tools->addMenu(QStringLiteral("Joints"));
    Item(joints, commands, "Segmentation", ids::kCmdSegmentation);
    Item(joints, commands, "Sort", ids::kCmdSort);
    Item(joints, commands, "Track", ids::kCmdTrack);
    joints->addSeparator();
    Item(joints, commands, "Load", ids::kCmdLoad);
    Item(joints, commands, "Save", ids::kCmdSave);
    joints->addSeparator();
    // Its first state comes from the dialog, which sets the stored choice before it connects the
    // `toggled` signal.
    Item(joints, commands, "Export by Label", ids::kCmdExportByLabel)->setCheckable(true);
    Item(joints, commands, "Detection...", ids::kCmdDetection);
    return bar;
}

} // namespace markora
