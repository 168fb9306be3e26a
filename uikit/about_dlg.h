#pragma once

#include <QDialog>
#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>

#include <vector>

namespace uikit {

/// A text of an About box at its place in dialog units.
struct AboutText {
    QString text{};
    QRect rect{};
};

/// What a program's About box shows, placed in dialog units.
struct AboutBox {
    QString title{};
    QFont font{};
    QSize size{};
    QIcon icon{};
    QRect iconRect{};
    std::vector<AboutText> texts{};
    Qt::Alignment textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    /// A frame holding further texts, placed inside it; none where the rectangle is null.
    QRect groupRect{};
    std::vector<AboutText> groupTexts{};
    QRect okRect{};
    /// The id of the box's dialog template; 0 for none.
    int dialogId = 0;
};

/// The About box: the program's icon, its texts and OK.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(const AboutBox& box, QWidget* parent = nullptr);
};

} // namespace uikit
