#pragma once
// The application object: an error escaping an event handler is shown to
// the user, and the program goes on with whatever state the handler reached.

#include <QApplication>

class TPeltoApplication : public QApplication {
public:
    TPeltoApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows an error's message (empty for an unknown error) in a box.
    static void ShowException(const QString& message);
};
