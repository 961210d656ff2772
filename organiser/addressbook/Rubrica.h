#pragma once

#include <QDialog>

// The address book window: the contacts of the open book.
class TFormRubrica : public QDialog
{
    Q_OBJECT
public:
    explicit TFormRubrica(QWidget* parent = nullptr);
};
