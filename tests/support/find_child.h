#pragma once
// Finds a dialog's control by its object name, as tests reach into a dialog
// whose controls are private to its pages. A name that is not there fails the
// test where it is asked for.

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

template <class T>
T* Child(const QObject& root, const char* name)
{
    T* child = root.findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr)
        ADD_FAILURE() << "no " << name << " in " << root.objectName().toStdString();
    return child;
}
