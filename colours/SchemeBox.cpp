/*
 * Gives SchemeBox an accessibility object of its own: the constructor registers a factory with Qt,
 * and the factory builds a SchemeBoxAccessible when asked about a SchemeBox.
 */
#include "colours/SchemeBox.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace kardyl {

namespace {

class SchemeBoxAccessible : public QAccessibleWidget {
 public:
  explicit SchemeBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}
  QString text(QAccessible::Text kind) const override {
    const auto* box = static_cast<const QComboBox*>(widget());
    if (kind == QAccessible::Name) return box->accessibleName();
    if (kind == QAccessible::Value) return box->currentText();
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* schemeBoxAccessible(const QString& className, QObject* object) {
  // Null leaves other classes to Qt's remaining factories; the name match is what makes the cast
  // below valid.
  if (className != QLatin1String(SchemeBox::staticMetaObject.className())) return nullptr;
  return new SchemeBoxAccessible(static_cast<SchemeBox*>(object));
}

}  // namespace

SchemeBox::SchemeBox(QWidget* parent) : QComboBox(parent) {
  // A function-local static runs its initialiser once, so further boxes do not install the factory
  // again.
  static const bool installed = [] {
    QAccessible::installFactory(schemeBoxAccessible);
    return true;
  }();
  (void)installed;
}

}  // namespace kardyl
