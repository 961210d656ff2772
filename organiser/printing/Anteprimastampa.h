#pragma once

#include <QDialog>

// The print preview, shown modally for every print.
class TFormAnteprimaStampa : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAnteprimaStampa(QWidget* parent = nullptr);
};
