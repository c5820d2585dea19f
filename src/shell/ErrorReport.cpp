/*
 * Puts an error's text in a critical box through AskUser, reading what() as UTF-8.
 */
#include "shell/ErrorReport.h"

#include "shell/MessageBox.h"

void ShowException(const QString &Message)
{
    AskUser({ ApplicationTitle, Message, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok });
}

void ShowException(const std::exception &E)
{
    ShowException(QString::fromUtf8(E.what()));
}
