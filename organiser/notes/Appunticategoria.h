#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TAzione;
class TCategorieAppunti;
class TCustomStreamFormat;
class TMemTable;
class TModelloTabella;
namespace platform {
class TDateEdit;
class TDBGrid;
} // namespace platform

// The notes editor of one category: its notes in a grid, entry fields below it to add, change
// and delete one, emptying the category, sorting by a column title, and moving or copying the
// current note into another category from the grid's menu. Every change is written to the
// category's file at once.
class TFormAppuntiCategoria : public QDialog
{
    Q_OBJECT
public:
    // `appunti` holds the open category, `ausiliaria` the target of a move or copy; `stampa`
    // prints the open category.
    TFormAppuntiCategoria(TMemTable& appunti, TMemTable& ausiliaria, TCustomStreamFormat& formato,
                          TCategorieAppunti& categorie, const TAzione& stampa,
                          QWidget* parent = nullptr);
    ~TFormAppuntiCategoria() override;

    // The open category (kept where printing reads it).
    const QString& CategoriaCorrente() const;
    void SetCategoriaCorrente(const QString& nome);
    // Reads the open category's file into the notes table, sorted on Data; a missing file
    // gives an empty category. Done before each showing: a file that cannot be read is
    // reported and the editor is not shown, so nothing is ever saved over it.
    void CaricaCategoria();

    void FormShow();
    void GrigliaCellClick();
    void GrigliaKeyUp();
    void AggiungiClick();
    void AggiornaClick();
    void EliminaClick();
    void BtnSvuotaClick();
    void BtnStampaClick();
    void GrigliaTitleClick(int colonna);
    void PopupSpostaAppuntoClick(const QString& categoria);
    void PopupCopiaAppuntoClick(const QString& categoria);
    // Rebuilds the "Sposta appunto" sub-menu for "Sposta", the "Copia appunto" one otherwise.
    void AggiornaListaCategorie(const QString& tipo);
    // Copies the current note into the category `target`; "Sposta" also takes it away from
    // the open category.
    void EsportaAppunto(const QString& operazione, const QString& target);
    void SalvaAppunti();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void creaCampi(QWidget* gruppo);
    void creaMenu();
    // The current note's date, comment and description into the entry fields (and its
    // priority too with `conPriorita`).
    void mostraAppunto(bool conPriorita);
    // The entry fields into the record being added or changed, then posted; on a failure the
    // pending record is dropped.
    void registraCampi();
    // Runs a change of the notes table, then shows the table as it now is, also when the
    // change failed part way (a save that failed leaves memory changed, and says so).
    void modifica(const std::function<void()>& cambiamento);
    // The same, then the notes table written to the category's file.
    void modificaESalva(const std::function<void()>& cambiamento);
    bool stessaCategoria(const QString& nome) const;

    TMemTable& m_appunti;
    TMemTable& m_ausiliaria;
    TCustomStreamFormat& m_formato;
    TCategorieAppunti& m_categorie;
    const TAzione& m_stampa;

    TModelloTabella* m_modello;
    platform::TDBGrid* m_griglia;
    QToolButton* m_btnSvuota;
    QToolButton* m_btnStampa;
    platform::TDateEdit* m_data;
    QLineEdit* m_commento;
    QPlainTextEdit* m_descrizione;
    QSpinBox* m_editPriorita;
    QPushButton* m_aggiungi;
    QPushButton* m_modifica;
    QPushButton* m_elimina;
    QMenu* m_popupGriglia;
    QMenu* m_popupSpostaAppunto;
    QMenu* m_popupCopiaAppunto;
};
