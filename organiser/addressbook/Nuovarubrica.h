#pragma once

#include <QDialog>

// Creates an address book.
class TFormNuovaRubrica : public QDialog
{
    Q_OBJECT
public:
    explicit TFormNuovaRubrica(QWidget* parent = nullptr);
};
