// The main() of GoogleTest programs that show widgets: the application object first, so that
// every case may create windows.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // CTest lists the cases before every run, also of tests without the X server (ctest -L
    // unit); listing shows no window, so it needs no display.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
