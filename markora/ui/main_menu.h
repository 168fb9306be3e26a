#pragma once

#include <QHash>

class QAction;
class QMenuBar;
class QWidget;

namespace markora {

/// Builds the main dialog's menu bar; every item's action carries its command id in the
/// `commandId` property and is returned by id.
QMenuBar* BuildMainMenu(QWidget* parent, QHash<int, QAction*>& commands);

} // namespace markora
