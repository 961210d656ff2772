#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class TCustomStreamFormat;
class TMemTable;

// The dialog "Nuova Categoria": the name of a category to create, and "&Conferma" that makes
// its file (an empty notes table). The name typed stays for the next showing.
class TFormNuovaCategoria : public QDialog
{
    Q_OBJECT
public:
    // `appunti` is emptied and written as the new file; `aggiornaLista` rebuilds the category
    // list afterwards.
    TFormNuovaCategoria(TMemTable& appunti, TCustomStreamFormat& formato,
                        std::function<void()> aggiornaLista, QWidget* parent = nullptr);

    void AnnullaClick();
    void ConfermaClick();

private:
    TMemTable& m_appunti;
    TCustomStreamFormat& m_formato;
    std::function<void()> m_aggiornaLista;
    QLineEdit* m_nomeCategoria;
    QPushButton* m_annulla;
    QPushButton* m_conferma;
};
