#pragma once

#include <QList>
#include <QWidget>

namespace uikit {

/// Gives a control the numeric id of its dialog template, so code and tests find it by id.
inline void SetControlId(QObject* control, int id) { control->setProperty("controlId", id); }

/// The control of type T with the given id among the children of root; nullptr when absent.
template <class T = QWidget>
T* FindControl(const QObject* root, int id)
{
    for (T* child : root->findChildren<T*>()) {
        const QVariant value = child->property("controlId");
        if (value.isValid() && value.toInt() == id)
            return child;
    }
    return nullptr;
}

} // namespace uikit
