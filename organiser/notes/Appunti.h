#pragma once

#include <QDialog>
#include <functional>

class QListWidget;
class QToolButton;
class TCategorieAppunti;

// The note categories window "Categorie Appunti": the list of categories (one file each in
// the notes folder), a button to add one and one to delete the selected one; a double-click
// (or Enter) opens the selected category in the notes editor.
class TFormAppunti : public QDialog
{
    Q_OBJECT
public:
    // What the window asks of the other notes windows.
    struct TAgganci
    {
        // Shows the new category dialog.
        std::function<void()> NuovaCategoria;
        // Shows the notes editor on the named category.
        std::function<void(const QString& nome)> ApriCategoria;
    };

    // Scans the notes folder at once (FormCreate).
    TFormAppunti(TCategorieAppunti& categorie, TAgganci agganci, QWidget* parent = nullptr);

    // Scans the notes folder, or makes it when missing.
    void FormCreate();
    // Scans the notes folder again and rebuilds the category list and the names every module
    // sees.
    void AggiornaListaCategorie();
    void BtnAggiungiClick();
    void BtnEliminaClick();
    void CategorieDblClick();

    // The names of the list, in its order.
    QStringList nomi() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString selezionata() const;

    TCategorieAppunti& m_categorie;
    TAgganci m_agganci;
    QListWidget* m_lista;
    QToolButton* m_btnAggiungi;
    QToolButton* m_btnElimina;
};
