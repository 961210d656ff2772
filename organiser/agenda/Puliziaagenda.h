#pragma once

#include <QDialog>

// The clean-up dialog: deletes every appointment before a chosen day.
class TFormPuliziaAgenda : public QDialog
{
    Q_OBJECT
public:
    explicit TFormPuliziaAgenda(QWidget* parent = nullptr);
};
