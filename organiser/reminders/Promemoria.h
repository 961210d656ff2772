#pragma once

#include <QDialog>

// The reminder window: an appointment that is due.
class TFormPromemoria : public QDialog
{
    Q_OBJECT
public:
    explicit TFormPromemoria(QWidget* parent = nullptr);
};
