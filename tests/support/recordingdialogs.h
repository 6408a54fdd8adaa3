#pragma once

#include "gui/kit/dialogs.h"

#include <QDialog>
#include <QList>
#include <QQueue>
#include <QString>

#include <functional>

namespace qelvora::test {

// Records every message and answers confirmations, save dialogs and modal
// windows from queues, so GUI tests never block on a modal loop.
class RecordingDialogs final : public Dialogs {
public:
    struct Message {
        QString kind; // "message", "confirm", "save", "modal"
        QString title;
        QString text;
    };

    void message(QWidget *, const QString &title, const QString &text) override
    {
        messages.append({QStringLiteral("message"), title, text});
    }
    bool confirm(QWidget *, const QString &title, const QString &text) override
    {
        messages.append({QStringLiteral("confirm"), title, text});
        return confirmAnswers.isEmpty() ? false : confirmAnswers.dequeue();
    }
    QString saveFileName(QWidget *, const QString &caption, const QString &filter) override
    {
        messages.append({QStringLiteral("save"), caption, filter});
        return saveAnswers.isEmpty() ? QString() : saveAnswers.dequeue();
    }
    int execModal(QDialog *dialog) override
    {
        messages.append({QStringLiteral("modal"), dialog->windowTitle(), dialog->objectName()});
        if (modalHandlers.isEmpty())
            return QDialog::Rejected;
        // The handler plays the user inside the window; the window counts as
        // shown meanwhile, as it would be in its own modal loop.
        dialog->show();
        const int result = modalHandlers.dequeue()(dialog);
        dialog->hide();
        return result;
    }

    // Messages of kind "message" only, as "title|text".
    QStringList texts() const
    {
        QStringList out;
        for (const Message &m : messages)
            if (m.kind == QStringLiteral("message"))
                out << m.title + QLatin1Char('|') + m.text;
        return out;
    }
    bool idle() const { return confirmAnswers.isEmpty() && saveAnswers.isEmpty() && modalHandlers.isEmpty(); }

    QList<Message> messages;
    QQueue<bool> confirmAnswers;
    QQueue<QString> saveAnswers;
    QQueue<std::function<int(QDialog *)>> modalHandlers;
};

} // namespace qelvora::test
