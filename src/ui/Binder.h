#pragma once
// Mirrors panel values in widgets. Each binding applies the value once, at
// once, and again whenever it changes; the widget's own signals are blocked
// meanwhile, so mirroring never runs an operator action. Every change runs
// inside the owner's aroundChange step, if it has one (the main window takes
// the focus back when the control holding it was hidden or disabled).
// Bindings never reach a widget that has gone.
#include <QAbstractButton>
#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>
#include <QWidget>
#include <functional>
#include <utility>

#include "panel/Observable.h"
#include "panel/PanelState.h"

class Binder {
 public:
  using Around = std::function<void(const std::function<void()>& change)>;

  explicit Binder(QWidget* owner, Around aroundChange = {})
      : owner_(owner), around_(std::move(aroundChange)) {}

  template <class T, class Apply>
  void bind(Observable<T>& value, Apply apply) {
    apply(value());
    QPointer<QWidget> owner(owner_);
    value.onChange([owner, apply, around = around_](const T& v) {
      if (!owner) return;
      if (around)
        around([&] { apply(v); });
      else
        apply(v);
    });
  }

  void bindEnabled(QWidget* w, Observable<bool>& value) {
    bind(value, [w](bool on) { w->setEnabled(on); });
  }
  void bindVisible(QWidget* w, Observable<bool>& value) {
    bind(value, [w](bool on) { w->setVisible(on); });
  }
  // A button whose click runs the action.
  void bindClick(QAbstractButton* button, std::function<void()> action) {
    QObject::connect(button, &QAbstractButton::clicked, button, std::move(action));
  }
  // A checkable button that looks pressed exactly when the value is true.
  // A click toggles a checkable button by itself, and so does a screen
  // reader's toggle action: either runs the action, and then the value
  // decides the look again, whatever the action did.
  void bindPressedClick(QAbstractButton* button, Observable<bool>& value,
                        std::function<void()> action) {
    auto apply = [button](bool on) {
      const QSignalBlocker block(button);
      button->setChecked(on);
    };
    button->setCheckable(true);
    bind(value, apply);
    QObject::connect(button, &QAbstractButton::toggled, button,
                     [&value, apply, action = std::move(action)] {
                       action();
                       apply(value());
                     });
  }
  // A selector's position and whether it may be moved.
  void bindSelector(QSlider* slider, SelectorState& selector) {
    bind(selector.position, [slider](int position) {
      const QSignalBlocker block(slider);
      slider->setValue(position);
    });
    bindEnabled(slider, selector.enabled);
  }

 private:
  QWidget* owner_;
  Around around_;
};
