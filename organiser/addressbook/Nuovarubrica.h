#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The dialog "Nuova rubrica": the name of an address book to create. "&Fatto" closes it as
// confirmed and the address book window makes the book; the name typed stays for the next
// showing.
class TFormNuovaRubrica : public QDialog
{
    Q_OBJECT
public:
    explicit TFormNuovaRubrica(QWidget* parent = nullptr);

    // The name as typed.
    QString NomeRubrica() const;
    void AnnullaClick();

private:
    QLineEdit* m_editNomeRubrica;
    QPushButton* m_annulla;
    QPushButton* m_fatto;
};
