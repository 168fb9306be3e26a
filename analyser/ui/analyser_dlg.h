#pragma once

#include "analyser/model/analyser_document.h"

#include <QDialog>
#include <QIcon>
#include <QString>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace uikit {
class WindowPrompt;
}

namespace analyser {

class CGraphArea;

/// Analyser's main window over its document: the graph area, the list of up to four gaits with
/// the buttons that add, remove and adjust them, the graph toolbar, the table of values and Quit.
class CAnalyserDlg : public QDialog {
    Q_OBJECT
public:
    /// programFolder is where the start-up files are looked up below "data_an".
    CAnalyserDlg(uikit::WindowPrompt& prompt, QString programFolder, QWidget* parent = nullptr);
    ~CAnalyserDlg() override;

    void SetStartFileCount(int count) { m_startFileCount = count; }
    int StartFileCount() const { return m_startFileCount; }

    /// Loads the start-up files and sets the first enabling; called once before the window shows.
    void OnInitDialog();

    /// Adds the file as the last gait (see CAnalyserDocument::AddGait); a refusal or an
    /// incomplete file is told in a message. False when nothing was added.
    bool AddGaitFromPath(const QString& path);
    void UpdateCoordsEnable();
    void LoadVisibility();
    void SaveVisibility();

    CAnalyserDocument& Document() { return m_document; }
    const CAnalyserDocument& Document() const { return m_document; }
    CGraphArea* GraphArea() const { return m_graphArea; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    /// The pointer entering another control has left the graphs.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BuildControls();
    void OnAddGait();
    void OnRemoveGait();
    void OnAdjustGait();
    void OnVisibilityOptions();
    void OnShowValues();
    void OnReset();
    void OnQuit();
    void OnListDoubleClick();
    void OnSavePlot();
    void OnExportTable();
    void OnGaitCycles();
    void OnAbout();
    void SetMode(InteractionMode mode);
    void UpdateCursor();
    void Redraw();
    /// Hands the list's selection to the document.
    void OnSelectionChanged();
    /// Refills the gait list from the document, nothing selected.
    void FillGaitList();
    void ShowCoordLabel(const QString& text, int x, int y);
    /// Takes the read-out label and the crosshair away until the pointer moves over a graph
    /// again: the pointer left, or the values they showed have changed.
    void EndReadout();
    QPoint GraphPoint(QPoint windowPoint) const;
    void ShowGraphMenu(Graph graph, QPoint screenPoint);

    uikit::WindowPrompt& m_prompt;
    QString m_programFolder;
    CAnalyserDocument m_document;
    int m_startFileCount = 0;
    QIcon m_hIcon;

    CGraphArea* m_graphArea = nullptr;
    QListWidget* m_gaitList = nullptr;
    QPushButton* m_addGait = nullptr;
    QPushButton* m_removeGait = nullptr;
    QPushButton* m_adjustGait = nullptr;
    QPushButton* m_showValues = nullptr;
    QCheckBox* m_displayCoordinates = nullptr;
    QLabel* m_coordLabel = nullptr;
};

} // namespace analyser
