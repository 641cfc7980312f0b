#include <QApplication>

#include <gtest/gtest.h>

// Every test program shares this main(): a real QApplication on the offscreen platform (unless
// another is asked for), so fonts, painting and widgets behave as in the program.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
