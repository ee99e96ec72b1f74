// Basic types of the GUI kit: coordinates, points, rectangles, colours, reference counting,
// messages, mouse buttons and key codes. Everything runs on the GUI thread.
#pragma once
#include <cstdint>
#include <string>
#include <utility>

namespace VSTGUI {

using CCoord = double;
using int32 = int32_t;
using uint32 = uint32_t;
using int16 = int16_t;
using uint8 = uint8_t;
using UTF8String = std::string;
using UTF8StringPtr = const char*;
using IdStringPtr = const char*;

//------------------------------------------------------------------------------------------------
struct CPoint {
  CCoord x = 0;
  CCoord y = 0;
  constexpr CPoint() = default;
  constexpr CPoint(CCoord px, CCoord py) : x(px), y(py) {}
  CPoint& offset(CCoord dx, CCoord dy) {
    x += dx;
    y += dy;
    return *this;
  }
  CPoint& offset(const CPoint& p) { return offset(p.x, p.y); }
  CPoint& offsetInverse(const CPoint& p) { return offset(-p.x, -p.y); }
  void operator()(CCoord px, CCoord py) {
    x = px;
    y = py;
  }
  // Only declared here, since CRect is still incomplete; the body follows the definition of CRect.
  bool isInside(const struct CRect& r) const;
  // Compares the doubles exactly, with no tolerance, so two points reached by different arithmetic
  // may be unequal.
  constexpr bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const CPoint& o) const { return !(*this == o); }
  constexpr CPoint operator+(const CPoint& o) const { return {x + o.x, y + o.y}; }
  constexpr CPoint operator-(const CPoint& o) const { return {x - o.x, y - o.y}; }
  constexpr CPoint operator-() const { return {-x, -y}; }
  CPoint& operator+=(const CPoint& o) { return offset(o.x, o.y); }
  CPoint& operator-=(const CPoint& o) { return offset(-o.x, -o.y); }
};

//------------------------------------------------------------------------------------------------
// A rectangle; left and top are inside, right and bottom are outside (hit tests).
struct CRect {
  CCoord left = 0;
  CCoord top = 0;
  CCoord right = 0;
  CCoord bottom = 0;

  constexpr CRect() = default;
  constexpr CRect(CCoord l, CCoord t, CCoord r, CCoord b) : left(l), top(t), right(r), bottom(b) {}
  // The second point is a size, not a corner: origin (10, 20) with size (30, 40) gives right 40
  // and bottom 60.
  CRect(const CPoint& origin, const CPoint& size)
      : left(origin.x), top(origin.y), right(origin.x + size.x), bottom(origin.y + size.y) {}

  CRect& operator()(CCoord l, CCoord t, CCoord r, CCoord b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
    return *this;
  }
  constexpr bool operator==(const CRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  constexpr bool operator!=(const CRect& o) const { return !(*this == o); }

  constexpr CCoord getWidth() const { return right - left; }
  constexpr CCoord getHeight() const { return bottom - top; }
  // The left edge stays fixed and the right edge moves; setHeight likewise keeps the top.
  CRect& setWidth(CCoord w) {
    right = left + w;
    return *this;
  }
  CRect& setHeight(CCoord h) {
    bottom = top + h;
    return *this;
  }
  CPoint getTopLeft() const { return {left, top}; }
  CPoint getTopRight() const { return {right, top}; }
  CPoint getBottomLeft() const { return {left, bottom}; }
  CPoint getBottomRight() const { return {right, bottom}; }
  CPoint getSize() const { return {getWidth(), getHeight()}; }
  CPoint getCenter() const { return {left + getWidth() / 2., top + getHeight() / 2.}; }
  // Moves just this corner, so the width and height change with it. Use moveTo to shift the
  // rectangle at its present size.
  CRect& setTopLeft(const CPoint& p) {
    left = p.x;
    top = p.y;
    return *this;
  }
  CRect& setBottomRight(const CPoint& p) {
    right = p.x;
    bottom = p.y;
    return *this;
  }
  CRect& setSize(const CPoint& s) {
    setWidth(s.x);
    return setHeight(s.y);
  }
  CRect& offset(CCoord dx, CCoord dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
    return *this;
  }
  CRect& offset(const CPoint& p) { return offset(p.x, p.y); }
  CRect& offsetInverse(const CPoint& p) { return offset(-p.x, -p.y); }
  // Turns the target into a distance from the present corner, so the size is kept: (5, 5, 15, 25)
  // moved to (0, 10) becomes (0, 10, 10, 30).
  CRect& moveTo(CCoord x, CCoord y) { return offset(x - left, y - top); }
  CRect& moveTo(const CPoint& p) { return moveTo(p.x, p.y); }
  // Each side moves by the full amount, so the width shrinks by 2 * dx. Nothing stops the edges
  // from crossing: a width of 10 inset by 6 becomes -2, which isEmpty reports as empty.
  CRect& inset(CCoord dx, CCoord dy) {
    left += dx;
    right -= dx;
    top += dy;
    bottom -= dy;
    return *this;
  }
  CRect& extend(CCoord dx, CCoord dy) { return inset(-dx, -dy); }
  // The edges are passed by value, so offset may change left and top while it uses their old
  // negatives.
  CRect& originize() { return offset(-left, -top); }
  // Swaps crossed edges, as when a rectangle is dragged out up or to the left. Call it before the
  // hit tests, which find nothing inside a rectangle with crossed edges.
  CRect& normalize() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    return *this;
  }
  bool isEmpty() const { return right <= left || bottom <= top; }
  // Right and bottom edges are outside.
  bool pointInside(const CPoint& p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
  // The comparisons are strict, so rectangles that merely share an edge do not overlap: (0, 0, 10,
  // 10) and (10, 0, 20, 10) give false.
  bool rectOverlap(const CRect& o) const {
    return right > o.left && left < o.right && bottom > o.top && top < o.bottom;
  }
  // Intersection; an empty result when the rectangles do not meet.
  CRect& bound(const CRect& o) {
    if (left < o.left) left = o.left;
    if (top < o.top) top = o.top;
    if (right > o.right) right = o.right;
    if (bottom > o.bottom) bottom = o.bottom;
    // Edges that crossed mean there was no common part; they are collapsed so that the size is 0
    // and not negative. (0, 0, 10, 10) bound to (20, 0, 30, 10) first gets left 20 and right 10,
    // then right 20.
    if (right < left) right = left;
    if (bottom < top) bottom = top;
    return *this;
  }
  // Takes the outermost edges without checking for emptiness, so a default rectangle still pulls
  // the result out to the point (0, 0). Start a running union from the first real rectangle.
  CRect& unite(const CRect& o) {
    if (o.left < left) left = o.left;
    if (o.top < top) top = o.top;
    if (o.right > right) right = o.right;
    if (o.bottom > bottom) bottom = o.bottom;
    return *this;
  }
  // Keeps this rectangle's own size and uses only the centre of o, so a larger rectangle sticks
  // out evenly on both sides. Width 4 centred in 0..10 runs from 3 to 7.
  CRect& centerInside(const CRect& o) {
    CPoint c = o.getCenter();
    return moveTo(c.x - getWidth() / 2., c.y - getHeight() / 2.);
  }
  // Rounds outward to whole units.
  CRect& makeIntegral();
};

inline bool CPoint::isInside(const CRect& r) const { return r.pointInside(*this); }

//------------------------------------------------------------------------------------------------
struct CColor {
  // A default colour is opaque white, whereas MakeCColor() without arguments gives opaque black.
  uint8 red = 255;
  uint8 green = 255;
  uint8 blue = 255;
  uint8 alpha = 255;

  constexpr CColor() = default;
  constexpr CColor(uint8 r, uint8 g, uint8 b, uint8 a = 255)
      : red(r), green(g), blue(b), alpha(a) {}
  constexpr bool operator==(const CColor& o) const {
    return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
  }
  constexpr bool operator!=(const CColor& o) const { return !(*this == o); }

  // Hue in degrees 0..360, saturation and lightness 0..1; alpha untouched.
  void toHSL(double& hue, double& saturation, double& lightness) const;
  // The hue may be any finite angle, as it is wrapped: -30 acts as 330. The two fractions are
  // clamped to 0..1.
  void fromHSL(double hue, double saturation, double lightness);
  // Hue in degrees 0..360, saturation and value 0..1.
  void toHSV(double& hue, double& saturation, double& value) const;
  void fromHSV(double hue, double saturation, double value);
  // (max + min) / 2 of the channels, 0..255.
  uint8 getLightness() const;
  float normRed() const { return red / 255.f; }
  float normGreen() const { return green / 255.f; }
  float normBlue() const { return blue / 255.f; }
  float normAlpha() const { return alpha / 255.f; }
};

constexpr CColor MakeCColor(uint8 r = 0, uint8 g = 0, uint8 b = 0, uint8 a = 255) {
  return {r, g, b, a};
}

// Its channels are those of white, so it differs from kWhiteCColor in alpha alone; test alpha, not
// the colour channels, to recognise it.
inline constexpr CColor kTransparentCColor{255, 255, 255, 0};
inline constexpr CColor kBlackCColor{0, 0, 0, 255};
inline constexpr CColor kWhiteCColor{255, 255, 255, 255};
inline constexpr CColor kGreyCColor{127, 127, 127, 255};
inline constexpr CColor kRedCColor{255, 0, 0, 255};
inline constexpr CColor kGreenCColor{0, 255, 0, 255};
inline constexpr CColor kBlueCColor{0, 0, 255, 255};
inline constexpr CColor kYellowCColor{255, 255, 0, 255};
inline constexpr CColor kCyanCColor{0, 255, 255, 255};
inline constexpr CColor kMagentaCColor{255, 0, 255, 255};

//------------------------------------------------------------------------------------------------
// Reference counting: a new object holds one reference; forget() at zero deletes it.
enum CMessageResult { kMessageUnknown = 0, kMessageNotified = 1 };

class CBaseObject {
 public:
  CBaseObject() = default;
  // A copy is a new object with an owner of its own, so it starts at one reference whatever the
  // count of its source.
  CBaseObject(const CBaseObject&) : nbReference_(1) {}
  // The count belongs to the object and not to its value: assignment must leave it alone, or the
  // holders of the target would no longer match its count.
  CBaseObject& operator=(const CBaseObject&) { return *this; }
  virtual ~CBaseObject() = default;

  // The counter is a plain integer without locking, which relies on everything staying on the GUI
  // thread.
  virtual void remember() { ++nbReference_; }
  // Each call must pair with one remember() or with the reference from creation. The object may be
  // gone on return, so a caller must not touch it afterwards unless it holds another reference.
  // Deleting this also means that counted objects which reach zero must have come from new.
  virtual void forget() {
    if (--nbReference_ == 0) delete this;
  }
  int32 getNbReference() const { return nbReference_; }

  // The default answers that the message is unknown; a subclass overrides it to react and to
  // return kMessageNotified.
  virtual CMessageResult notify(CBaseObject* sender, IdStringPtr message) {
    return kMessageUnknown;
  }

 private:
  int32 nbReference_ = 1;
};

// Holds a reference for the life of a scope (an object may lose its owner during a callback).
class CBaseObjectGuard {
 public:
  // Null is accepted and makes the guard do nothing. Declare the guard before the callback that
  // may drop the last owner; the object can then be deleted no earlier than the end of the scope.
  explicit CBaseObjectGuard(CBaseObject* obj) : obj_(obj) {
    if (obj_) obj_->remember();
  }
  ~CBaseObjectGuard() {
    if (obj_) obj_->forget();
  }
  // A copied guard would call forget() twice for one remember().
  CBaseObjectGuard(const CBaseObjectGuard&) = delete;
  CBaseObjectGuard& operator=(const CBaseObjectGuard&) = delete;

 private:
  CBaseObject* obj_;
};

// Smart pointer over remember/forget.
template <class T>
class SharedPointer {
 public:
  SharedPointer() = default;
  SharedPointer(std::nullptr_t) {}
  // By default this adds a reference. A fresh object already carries one, so wrapping it this way
  // would leave the count at 2 and the object would outlive its pointers; pass false, or use owned
  // or makeOwned.
  SharedPointer(T* p, bool remember = true) : ptr_(p) {
    if (ptr_ && remember) ptr_->remember();
  }
  SharedPointer(const SharedPointer& o) : SharedPointer(o.ptr_) {}
  template <class U>
  SharedPointer(const SharedPointer<U>& o) : SharedPointer(static_cast<T*>(o.get())) {}
  // Takes over the reference of the source, so the count does not change; the source is emptied so
  // that its destructor releases nothing.
  SharedPointer(SharedPointer&& o) noexcept : ptr_(o.ptr_) { o.ptr_ = nullptr; }
  ~SharedPointer() {
    if (ptr_) ptr_->forget();
  }
  SharedPointer& operator=(const SharedPointer& o) { return *this = o.ptr_; }
  SharedPointer& operator=(SharedPointer&& o) noexcept {
    if (this != &o) {
      // The new state is in place before the old object is released, since forget() may run a
      // destructor that reaches this pointer again. When both sides held the same object, the
      // count drops by one, matching the one pointer that is left.
      T* old = ptr_;
      ptr_ = o.ptr_;
      o.ptr_ = nullptr;
      if (old) old->forget();
    }
    return *this;
  }
  SharedPointer& operator=(T* p) {
    if (p != ptr_) {
      // The new object is retained before the old one is released: the old one may own the new
      // one, and releasing it first could delete both. Assigning the pointer already held changes
      // no count.
      if (p) p->remember();
      T* old = ptr_;
      ptr_ = p;
      if (old) old->forget();
    }
    return *this;
  }
  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  // Hands out a borrowed pointer without adding a reference; it stays valid only while some owner
  // keeps the object alive.
  operator T*() const { return ptr_; }
  template <class U>
  U* cast() const {
    return dynamic_cast<U*>(ptr_);
  }

 private:
  T* ptr_ = nullptr;
};

// Adopts the reference that a new object carries.
template <class T>
SharedPointer<T> owned(T* p) {
  // Call it once per new object. Adopting a pointer that another owner already holds would release
  // a reference nobody added.
  return SharedPointer<T>(p, false);
}
template <class T, class... Args>
SharedPointer<T> makeOwned(Args&&... args) {
  return SharedPointer<T>(new T(std::forward<Args>(args)...), false);
}

//------------------------------------------------------------------------------------------------
// Mouse button and modifier bits.
enum CButton {
  // Buttons, modifiers and the click flags share one integer, so each needs a bit of its own. Left
  // button with Shift is 2 | 16 = 18.
  kLButton = 1 << 1,
  kMButton = 1 << 2,
  kRButton = 1 << 3,
  kShift = 1 << 4,
  kControl = 1 << 5,
  kAlt = 1 << 6,
  kApple = 1 << 7,
  kButton4 = 1 << 8,
  kButton5 = 1 << 9,
  kDoubleClick = 1 << 10,
  kMouseWheelInverted = 1 << 11,
};

class CButtonState {
 public:
  // Converts implicitly from an integer, and operator int32 converts back, so plain bit masks and
  // this class can be mixed.
  CButtonState(int32 state = 0) : state_(state) {}
  int32 getButtonState() const { return state_; }
  // Masks out the buttons, the double click and the wheel flag: 18 gives 16, which is kShift.
  int32 getModifierState() const { return state_ & (kShift | kControl | kAlt | kApple); }
  // Tests one bit, so it is also true when other buttons or modifiers are set; compare the whole
  // state to require the left button alone.
  bool isLeftButton() const { return (state_ & kLButton) != 0; }
  bool isRightButton() const { return (state_ & kRButton) != 0; }
  bool isDoubleClick() const { return (state_ & kDoubleClick) != 0; }
  operator int32() const { return state_; }
  CButtonState& operator|=(int32 bits) {
    state_ |= bits;
    return *this;
  }
  bool operator==(const CButtonState& o) const { return state_ == o.state_; }

 private:
  int32 state_;
};

enum CMouseEventResult {
  kMouseEventNotImplemented = 0,
  kMouseEventHandled = 1,
  kMouseEventNotHandled = 2,
  kMouseDownEventHandledButDontNeedMovedOrUpEvents = 3,
  kMouseMoveEventHandledButDontNeedMoreEvents = 4,
};

enum CMouseWheelAxis { kMouseWheelAxisX = 0, kMouseWheelAxisY = 1 };

enum CCursorType {
  kCursorDefault = 0,
  kCursorWait,
  kCursorHSize,
  kCursorVSize,
  kCursorSizeAll,
  kCursorNESWSize,
  kCursorNWSESize,
  kCursorCopy,
  kCursorNotAllowed,
  kCursorHand,
  kCursorIBeam,
};

//------------------------------------------------------------------------------------------------
// A key press: the character (0 for special keys), a virtual key and the modifier bits.
struct VstKeyCode {
  int32 character = 0;
  uint8 virt = 0;
  // Holds VstModifierKey bits, which are numbered differently from the CButton ones: Shift is 1
  // here but 16 in a button state.
  uint8 modifier = 0;
};

enum VstVirtualKey : uint8 {
  // Counting starts at 1 because a virt of 0 stands for a key without a virtual code. The values
  // follow from the order, so an entry put in the middle renumbers those after it.
  VKEY_BACK = 1,
  VKEY_TAB,
  VKEY_CLEAR,
  VKEY_RETURN,
  VKEY_PAUSE,
  VKEY_ESCAPE,
  VKEY_SPACE,
  VKEY_NEXT,
  VKEY_END,
  VKEY_HOME,
  VKEY_LEFT,
  VKEY_UP,
  VKEY_RIGHT,
  VKEY_DOWN,
  VKEY_PAGEUP,
  VKEY_PAGEDOWN,
  VKEY_SELECT,
  VKEY_PRINT,
  VKEY_ENTER,
  VKEY_SNAPSHOT,
  VKEY_INSERT,
  VKEY_DELETE,
  VKEY_HELP,
  VKEY_NUMPAD0,
  VKEY_NUMPAD1,
  VKEY_NUMPAD2,
  VKEY_NUMPAD3,
  VKEY_NUMPAD4,
  VKEY_NUMPAD5,
  VKEY_NUMPAD6,
  VKEY_NUMPAD7,
  VKEY_NUMPAD8,
  VKEY_NUMPAD9,
  VKEY_MULTIPLY,
  VKEY_ADD,
  VKEY_SEPARATOR,
  VKEY_SUBTRACT,
  VKEY_DECIMAL,
  VKEY_DIVIDE,
  VKEY_F1,
  VKEY_F2,
  VKEY_F3,
  VKEY_F4,
  VKEY_F5,
  VKEY_F6,
  VKEY_F7,
  VKEY_F8,
  VKEY_F9,
  VKEY_F10,
  VKEY_F11,
  VKEY_F12,
  VKEY_NUMLOCK,
  VKEY_SCROLL,
  VKEY_SHIFT,
  VKEY_CONTROL,
  VKEY_ALT,
  VKEY_EQUALS,
};

enum VstModifierKey : uint8 {
  MODIFIER_SHIFT = 1 << 0,
  MODIFIER_ALTERNATE = 1 << 1,
  MODIFIER_COMMAND = 1 << 2,
  MODIFIER_CONTROL = 1 << 3,
};

}  // namespace VSTGUI
