/*
 * Keeps at most one help dialog and shows the program's pages in a text browser inside it. The
 * dialog is held in a QPointer, which becomes null when the dialog is deleted on close. ShowHelp
 * creates the dialog on demand, owned by the open modal dialog or else the active window. It
 * recreates the dialog when a modal dialog is open that does not own it.
 */
#include "window_seam/help.h"

#include "resources/resources.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace window_seam {
namespace {

QPointer<QDialog>& Window()
{
    static QPointer<QDialog> window;
    return window;
}

bool OwnedBy(const QWidget* window, const QWidget* owner)
{
    // Walks the whole parent chain, so a window owned by a child of owner still counts.
    for (const QWidget* w = window->parentWidget(); w; w = w->parentWidget())
        if (w == owner)
            return true;
    return false;
}

QDialog* CreateWindow(QWidget* owner)
{
    // Qt::Window keeps it a separate top-level window though it has a parent; WA_DeleteOnClose
    // deletes it when closed, which nulls Window().
    auto* dialog = new QDialog(owner, Qt::Window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("HelpWindow"));
    dialog->resize(640, 560);
    auto* browser = new QTextBrowser(dialog);
    browser->setObjectName(QStringLiteral("HelpBrowser"));
    browser->setOpenExternalLinks(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(browser);
    layout->addWidget(buttons);
    // The page's own title names the window.
    QObject::connect(browser, &QTextBrowser::sourceChanged, dialog, [dialog, browser] {
        const QString title = browser->documentTitle();
        dialog->setWindowTitle(title.isEmpty() ? QStringLiteral("Pelto ヘルプ") : title);
    });
    return dialog;
}

}  // namespace

void ShowHelp()
{
    // The resource must be registered before its qrc page is loaded.
    resources::Load();
    ShowHelp(QUrl(resources::kHelpPage));
}

void ShowHelp(const QUrl& page)
{
    // A window that the modal dialog open now would block is made anew,
    // beside that dialog.
    QWidget* modal = QApplication::activeModalWidget();
    if (Window() && modal && !OwnedBy(Window(), modal))
        delete Window().data();
    if (!Window())
        Window() = CreateWindow(modal ? modal : QApplication::activeWindow());
    auto* browser = Window()->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
    browser->setSource(page);
    // An empty document after setSource means the page was not found; the message escapes the URL.
    if (browser->document()->isEmpty())
        browser->setHtml(QStringLiteral("<p>ヘルプのページが見つかりません: %1</p>").arg(page.toString().toHtmlEscaped()));
    Window()->show();
    Window()->raise();
    Window()->activateWindow();
}

QWidget* HelpWindow()
{
    return Window();
}

}  // namespace window_seam
