#pragma once
// The window's keys: the one table the window takes its shortcuts from and
// the help (and so the manual page) lists them from.

#include <QKeySequence>

#include <array>

struct TKWindowKey {
    const char* Action;       // the action's object name in the window
    QKeyCombination Keys;
    const char* Description;  // for the help, in English as the help is
};

inline const std::array<TKWindowKey, 13> kWindowKeys{{
    {"PMImageHelp", QKeyCombination(Qt::Key_F1), "the help"},
    {"PMImageOpen", QKeyCombination(Qt::CTRL, Qt::Key_O), "open a document"},
    {"PMImageSaveAs", QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_S), "save the document under a name"},
    {"PMImagePrint", QKeyCombination(Qt::CTRL, Qt::Key_P), "print the picture"},
    {"PMImageCopyPix", QKeyCombination(Qt::CTRL, Qt::Key_C), "copy the picture with its file"},
    {"PMImageOption", QKeyCombination(Qt::CTRL, Qt::Key_Comma), "the settings"},
    {"PMImageUndo", QKeyCombination(Qt::CTRL, Qt::Key_Z), "undo the last change of the document"},
    {"PMImageRedo", QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z), "redo the change undone"},
    {"ActionMenu", QKeyCombination(Qt::Key_Menu), "the picture's menu"},
    {"ActionMenu", QKeyCombination(Qt::SHIFT, Qt::Key_F10), "the picture's menu"},
    {"ActionPrevious", QKeyCombination(Qt::Key_PageUp), "the previous month, week or year"},
    {"ActionNext", QKeyCombination(Qt::Key_PageDown), "the next month, week or year"},
    {"ActionToday", QKeyCombination(Qt::Key_Home), "today"},
}};
