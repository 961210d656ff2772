#pragma once

#include <QDialog>
#include <QIcon>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TAzione;
class TCustomStreamFormat;
class TEsportazioneCSV;
class TMemTable;
namespace addressbook {
class TScambioVCard;
}
namespace platform {
class TTabSet95;
}

// The address book window "Rubrica": the open book's contacts listed by initial under letter
// tabs, entry fields to add, change and delete one contact at a time (each change written to
// the book's file at once), the two mail buttons, the book menu that opens another book or
// creates one, printing, the CSV export and the vCard export and import. One book is open at a
// time; "Predefinita" is opened when the window is made.
class TFormRubrica : public QDialog
{
    Q_OBJECT
public:
    // Asks for the name of a new book (the new book dialog); nothing when it was cancelled.
    using TChiediNome = std::function<std::optional<QString>()>;

    // `rubrica` holds the open book, `formato` reads and writes its file, `formatoCSV` writes
    // the export; `stampa` prints the open book. Opens the default book at once (FormCreate).
    TFormRubrica(TMemTable& rubrica, TCustomStreamFormat& formato, TCustomStreamFormat& formatoCSV,
                 const TAzione& stampa, TChiediNome chiediNome, QWidget* parent = nullptr);
    ~TFormRubrica() override;

    // The name of the open book; nothing when none could be opened.
    const std::optional<QString>& RubricaCorrente() const { return m_rubricaCorrente; }

    void FormCreate();
    void FormShow();
    void TabsChange(int tab);
    void ListaNominativiClick();
    void AggiungiClick();
    void ModificaClick();
    void EliminaClick();
    void BtnSendMail1Click();
    void BtnSendMail2Click();
    void BtnStampaClick();
    void BtnEsportaCSVClick();
    void BtnEsportaVCardClick();
    void BtnImportaVCardClick();
    void RubricaSelezionataClick(const QString& nome);
    void AggiungiRubricaClick();

    // Refills the list of names with the contacts under that tab, in the book's order.
    void AggiornaListaNominativi(int tab);
    // Opens the book: its contacts, its name in the title; every later save goes to its file.
    // A book whose file is missing or cannot be read is refused with a message, and the book
    // open until then stays open.
    void ApriRubrica(const QString& nome);
    // Replaces the contacts with those of the book's file; false, with the message, when the
    // file is missing.
    bool CaricaRubrica(const QString& nome);
    void SalvaRubrica(const QString& nome);
    // Rebuilds the book menu from the files of the address book folder.
    void AggiornaListaRubriche();
    // Opens the book and chooses the contact of that name as a click in the list does (its
    // tab, its name, its fields); a name no longer there is said. False, with the message,
    // when the book cannot be opened.
    bool MostraContatto(const QString& rubrica, const QString& denominazione);

    // The export's save dialog, kept with the last name and filter.
    TEsportazioneCSV& esportazione() { return *m_esportazione; }
    // The vCard commands' dialogs, kept the same way.
    addressbook::TScambioVCard& scambioVCard() { return *m_vcard; }

protected:
    void showEvent(QShowEvent* event) override;
    // The title names the open book whatever a language file says.
    void changeEvent(QEvent* event) override;

private:
    struct TCampo
    {
        QString nome;
        QLineEdit* edit;
    };

    QWidget* creaIntestazione();
    QWidget* creaElenco();
    QWidget* creaCampi();
    QWidget* creaPulsanti();
    void collega();
    QLineEdit* campo(QWidget* gruppo, const QString& nome, int lunghezza);

    // The contact's fields into the entry fields.
    void mostraContatto();
    // The entry fields into the record being added or changed, then posted; on a failure the
    // pending record is dropped and the error goes on.
    void registraCampi();
    // The open book written to its file, then the list refilled, also when the save failed
    // (memory holds the change, and the error says the file does not).
    void salvaERinfresca();
    // Whether a book is open; when none is, says so.
    bool rubricaAperta();
    // No book open: no contacts, and nothing will be saved until one is opened or created.
    void nessunaRubrica();
    void impostaTitolo();
    void mandaMail(const QLineEdit* indirizzo);
    QString selezionato() const;
    // The picture of a colour mark; none for a value outside the marks.
    QIcon iconaGrado(int grado) const;

    TMemTable& m_rubrica;
    TCustomStreamFormat& m_formato;
    TCustomStreamFormat& m_formatoCSV;
    const TAzione& m_stampa;
    TChiediNome m_chiediNome;
    std::unique_ptr<TEsportazioneCSV> m_esportazione;
    std::unique_ptr<addressbook::TScambioVCard> m_vcard;

    // The pictures of the colour marks, drawn once.
    std::vector<QIcon> m_iconeGradi;
    std::optional<QString> m_rubricaCorrente;
    // The contact that "&Modifica" changes: the one chosen in the list, or the one a refused
    // add named.
    std::optional<QString> m_corrente;

    QLabel* m_captionNomeRubrica;
    QToolButton* m_buttonListaRubriche;
    QMenu* m_popupListaRubriche;
    QToolButton* m_btnStampa;
    QToolButton* m_btnEsportaCSV;
    QToolButton* m_btnEsportaVCard;
    QToolButton* m_btnImportaVCard;
    platform::TTabSet95* m_tabs;
    QListWidget* m_listaNominativi;
    std::vector<TCampo> m_campi;
    QLineEdit* m_editDenominazione = nullptr;
    QLineEdit* m_editMail1 = nullptr;
    QLineEdit* m_editMail2 = nullptr;
    QPlainTextEdit* m_editNote;
    QComboBox* m_editGrado;
    QToolButton* m_btnSendMail1;
    QToolButton* m_btnSendMail2;
    QPushButton* m_aggiungi;
    QPushButton* m_modifica;
    QPushButton* m_elimina;
};
