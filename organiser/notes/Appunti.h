#pragma once

#include <QDialog>

// The note categories: one file per category in the notes folder.
class TFormAppunti : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAppunti(QWidget* parent = nullptr);
};
