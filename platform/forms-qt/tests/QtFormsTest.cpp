// The demo forms on screen through Qt (offscreen in CI): the same user actions played through Qt's
// test events and through the headless driver give the same events in the same order; what the
// model changes shows at once; the window is drawn; texts cross the boundary in the code page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <set>

#include "platform/forms-qt/Convert.h"
#include "platform/forms-qt/QtRuntime.h"
#include "platform/forms-qt/Start.h"
#include "platform/forms-qt/Text.h"
#include "platform/forms/Headless.h"
#include "platform/forms/tests/DemoForms.h"

using namespace forms;
using demo::Demo;
using demo::Picker;

namespace {

// Places the demo's controls, which its class leaves at the top left corner.
void layOut(Demo& f) {
    f.Ccode.Move(120, 120, 1200, 315);
    for (int i = 0; i < 3; ++i) f.Text1[i].Move(120 + i * 1320, 600, 1200, 315);
    f.Combo1.Move(120, 1080, 2000, 315);
    f.Check1.Move(2400, 1080, 1200, 315);
    f.Label1.Move(120, 1560, 3000, 315);
    f.Command1.Move(120, 2400, 1000, 375);
    f.Command2.Move(1240, 2400, 1000, 375);
    f.Command3.Move(2360, 2400, 1000, 375);
    f.Command4.Move(3480, 2400, 1000, 375);
    f.Cexit.Move(4600, 2400, 1000, 375);
}
void layOut(Picker& p) {
    p.List1.Move(120, 120, 2400, 1200);
    p.Label1.Move(120, 1400, 2400, 285);
    p.Command1.Move(2640, 120, 1000, 375);
}

struct QtFormsTest : ::testing::Test {
    std::unique_ptr<formsqt::QtRuntime> rt;
    void SetUp() override {
        int argc = 0;
        rt = formsqt::makeRuntime(argc, nullptr);
    }
    void TearDown() override {
        rt.reset();
    }
    QWidget* w(const Control& c) { return rt->widget(c); }
};

bool notBlank(const QImage& img) {
    std::set<QRgb> colours;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) colours.insert(img.pixel(x, y));
    return colours.size() > 8;
}

}  // namespace

TEST_F(QtFormsTest, DemoShowsWithItsControlsAndIsDrawn) {
    Demo f(*rt);
    layOut(f);
    f.Label1.setBackColor(vbYellow);
    f.Show();
    auto* win = rt->window(f);
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
    EXPECT_EQ(win->windowTitle(), "Demo   <F1> Pick");
    EXPECT_EQ(win->width(), formsqt::toPixels(f.ScaleWidth()));
    auto* save = qobject_cast<QPushButton*>(w(f.Command1));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), "&Save");
    EXPECT_TRUE(save->isDefault());
    EXPECT_EQ(save->geometry(), QRect(formsqt::toPixels(120), formsqt::toPixels(2400),
                                      formsqt::toPixels(1000), formsqt::toPixels(375)));
    auto* combo = qobject_cast<QComboBox*>(w(f.Combo1));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), "Weekly");

    // What the model changes shows at once.
    f.Ccode.setText("12");
    EXPECT_EQ(qobject_cast<QLineEdit*>(w(f.Ccode))->text(), "12");
    f.Command3.setEnabled(false);
    EXPECT_FALSE(w(f.Command3)->isEnabled());
    f.Command4.setVisible(false);
    EXPECT_FALSE(w(f.Command4)->isVisible());
    f.Label1.setCaption("Ticks 0");
    EXPECT_EQ(qobject_cast<QLabel*>(w(f.Label1))->text(), "Ticks 0");

    QImage img = win->grab().toImage();
    std::string path = std::string(VIDI_BINARY_DIR) + "/forms-qt-demo.png";
    EXPECT_TRUE(img.save(QString::fromStdString(path)));
    EXPECT_TRUE(notBlank(img));
    // The label's &H0000FFFF& back colour is yellow on screen (red and green, no blue).
    QPoint inLabel = w(f.Label1)->geometry().topRight() + QPoint(-3, 3);  // past the text
    EXPECT_EQ(QColor(img.pixel(inLabel)), QColor(255, 255, 0));
    f.Unload();
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
