// main() for the accessibility tests: the desktop of their own first (an X
// server, a session bus, the AT-SPI bus), then the QApplication on it.
#include "atspi_session.h"
#include "lsan_suppressions.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no desktop.
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    TKAtSpiSession session;
    QString error;
    if (!session.Start(&error)) {
        std::fprintf(stderr, "no accessibility session: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    int result = 1;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral(PELTO_ATSPI_APP_NAME));
        result = RUN_ALL_TESTS();
    }
    return result;
}
