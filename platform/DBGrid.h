#pragma once

#include <QTableView>

namespace platform {

// A data grid: one row per record of the model, whole rows chosen one at a time, column titles
// that can be clicked and widened, a row indicator marking the current row, and no editing in
// the cells. What the rows mean is the model's business; the grid only says which row the
// user moved to and passes on clicks and key releases.
class TDBGrid : public QTableView
{
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);

    // The current row, -1 when there is none.
    int rigaCorrente() const;
    // Makes the row current and selected (-1: none) without reporting it as the user's choice.
    void impostaRigaCorrente(int riga);

signals:
    // The user moved to another row, with the mouse or the keyboard.
    void rigaScelta(int riga);
    // A click in a cell, once the row it is in has become the current one.
    void CellClick(const QModelIndex& index);
    // A key released while the grid has the focus.
    void KeyUp(int key, Qt::KeyboardModifiers modifiers);
    // A click on a column title.
    void TitleClick(int column);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool m_quieto = false;
};

} // namespace platform
