#pragma once

#include <QDialog>

// The mail log: the outcome of every notice mail of this run.
class TFormLog : public QDialog
{
    Q_OBJECT
public:
    explicit TFormLog(QWidget* parent = nullptr);
};
