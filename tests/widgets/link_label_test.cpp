// The link label: hover look, and what a click asks the desktop to open.
#include <gtest/gtest.h>

#include <QTest>

#include "widgets/LinkLabel.h"
#include "support/LinkLabelHelpers.h"

TEST(LinkLabel, LeavingRestoresTheColourItHad) {
  LinkLabel link;
  link.setText("mail to rs@example.org");
  link.setTextColor(Qt::blue);
  link.setHoverColor(Qt::darkGreen);
  for (int pass = 0; pass < 2; ++pass) {
    sendEnter(link);
    EXPECT_EQ(link.textColor(), QColor(Qt::darkGreen));
    EXPECT_TRUE(link.font().underline());
    sendLeave(link);
    EXPECT_EQ(link.textColor(), QColor(Qt::blue));
    EXPECT_FALSE(link.font().underline());
  }
}

TEST(LinkLabel, ClickAsksTheDesktopToOpenTheAddress) {
  struct Case {
    LinkLabel::Kind type;
    QString address;
    QString opened;
  };
  const Case cases[] = {
      {LinkLabel::Mail, "rs@example.org", "mailto:rs@example.org"},
      {LinkLabel::Web, "https://example.org", "https://example.org"},
      // A web link without an address falls back to a mail request.
      {LinkLabel::Web, "", "mailto:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opened.toStdString());
    UrlRecorder desktop;
    LinkLabel link;
    link.setText(c.address);
    link.resize(100, 13);
    link.setKind(c.type);
    link.setAddress(c.address);

    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(desktop.opened, QStringList{c.opened});
    EXPECT_EQ(desktop.cursors, QList<Qt::CursorShape>{Qt::BusyCursor});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
  }
}
