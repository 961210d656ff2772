#pragma once

#include <QDialog>

// The notes editor of one category.
class TFormAppuntiCategoria : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAppuntiCategoria(QWidget* parent = nullptr);
};
