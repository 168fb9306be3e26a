#pragma once

#include <QHash>
#include <QSize>

class QWidget;

namespace markora {

/// Places the controls of the main dialog on `client` at their dialog-unit positions, each
/// with its text and its `controlId` property; returns them by id.
QHash<int, QWidget*> BuildMainDialogLayout(QWidget* client);

/// The client size of the main dialog in pixels.
QSize MainDialogClientSize();

} // namespace markora
