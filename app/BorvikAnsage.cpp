// The announcement that a screen reader hears after a statistics command,
// wherever the focus is.

#include <QAccessible>
#include <QAccessibleWidget>

#include "app/Borvik.h"

namespace {

// The announcement widget speaks as a notification: a screen reader (Orca
// among them) speaks a notification when it is shown, wherever the focus is.
// Qt's bridge passes no text with a changed name or description, so a
// change of either is not spoken.
const QLatin1String AnnouncementName("Ansage");

QAccessibleInterface* announcementInterface(const QString& /*className*/, QObject* object) {
    if (object != nullptr && object->isWidgetType() && object->objectName() == AnnouncementName) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    return nullptr;
}

} // namespace

void TForm1::buildAnnouncement() {
    static const bool announcementSpeaks = [] {
        QAccessible::installFactory(announcementInterface);
        return true;
    }();
    Q_UNUSED(announcementSpeaks);
    m_announcement = new QWidget(m_client);
    m_announcement->setObjectName(AnnouncementName);
    m_announcement->setGeometry(0, 0, 0, 0);
    m_announcement->setFocusPolicy(Qt::NoFocus);
}

void TForm1::announce(const QString& text) {
    m_announcement->setAccessibleName(text);
    QAccessibleEvent shown(m_announcement, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
