#pragma once

#include <QDialog>

// Creates a note category.
class TFormNuovaCategoria : public QDialog
{
    Q_OBJECT
public:
    explicit TFormNuovaCategoria(QWidget* parent = nullptr);
};
