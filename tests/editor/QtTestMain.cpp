#include <gtest/gtest.h>
#include <QApplication>

// Editor tests draw and open windows offscreen, so they need no X server and give the same
// pixels everywhere.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
