// The drawing and zoom mixin that every toolkit view carries beside its kit class, and the small
// mixins for the highlighted state, the step size and a zoom-following font.
//
// Zoom scheme: views are built with rectangles in design units. At its first draw a view records
// the frame's size; whenever a later draw finds the frame's size changed, the view sets its own
// rectangle to its design rectangle times (frame width / recorded width) and its scaled unit to
// base unit times that zoom. No view is told of a resize: each notices it at its next draw.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_drawtools.h"

class VL_Help_View;
class VLExt;

// The view that keeps a link to other toolkit views of its frame: the editor's help pop-up, which
// points at the control it shows help for. It is published through its frame
// (VLExt::registerHelpView); every toolkit view takes it when attached and tells it when the view
// is destroyed, so it never keeps a link to a dead view. When it goes first, its frame's
// registration and the views' links to it are cleared.
class VLHelpHost {
 public:
  // The editor's help pop-up that this host is.
  virtual VL_Help_View* helpView() = 0;
  // The view is being destroyed: drop every link to it; it must not be used any more.
  virtual void viewWillDestroy(const VLExt* view) = 0;
  // Opens the help for the view next to the anchor (frame coordinates), or closes it when it
  // already shows that view's help. Controls call it on a right-click.
  virtual void toggleFor(VLExt* view, const VSTGUI::CPoint& anchor) {}

 protected:
  VLHelpHost();
  // The copy is registered nowhere and linked to by no view.
  VLHelpHost(const VLHelpHost& other);
  VLHelpHost& operator=(const VLHelpHost&) = delete;
  ~VLHelpHost();
  // Clears the frame's registration and every view's link to this host. The derived class calls
  // it first thing in its destructor, so no view reaches it half destroyed.
  void withdrawHelpHost();

 private:
  friend class VLExt;
  std::shared_ptr<VLHelpHost*> self_;  // views hold weak links to it
  VSTGUI::CFrame* frame_ = nullptr;    // the frame that publishes it
};

class VLExt : public VLDrawTools {
 public:
  VLExt(VSTGUI::CView* owner, const VSTGUI::CRect& designRect, float baseUnit);
  // Copies every field but the cached bitmap; the copy's owner must be set with setExtOwner.
  VLExt(const VLExt& other);
  VLExt& operator=(const VLExt&) = delete;
  // Tells the help host it took that this view is gone.
  virtual ~VLExt();

  // Hooks, overridden by widgets.
  virtual void onAttached() {}
  // Paints the view; the default paints unless the cached bitmap was drawn.
  virtual void drawContent(VSTGUI::CDrawContext* context);
  virtual void drawToCache(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect) {
    paint(context, rect);
  }
  virtual void paint(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect) {}
  virtual void onZoomChanged() {}
  virtual void invalidateCache() { cacheDirty_ = true; }
  virtual void onLayoutChanged() {}
  virtual void onResizeBegin() {}
  virtual void onResizeEnd() {}
  virtual void setShown(bool shown);
  virtual void setDimmed(bool dimmed);
  virtual void checkRescale();

  // The drawing path that every toolkit draw runs.
  void drawView(VSTGUI::CDrawContext* context);
  void captureDesignGeometry();
  // What a draw does first: the design geometry taken at the first call, the view rescaled to
  // the frame's size at every later one. A view skipped by a draw does it alone.
  void keepUpWithFrame();
  // The frame's size in unzoomed units; empty without a frame.
  VSTGUI::CRect unzoomedFrameRect() const;
  // Views scale with their frame's width. A frame may instead ask them to fit a layout of this
  // width : height ratio into the frame whole: they then scale by the smaller of the frame's
  // width and its height times the ratio, and the frame's background shows beside them (a
  // window maximised on a screen of another shape). 0 takes it back.
  static void setFrameLayoutAspect(VSTGUI::CFrame* frame, double aspect);
  // The width the views of that frame take as theirs (the frame's unzoomed width, or less).
  static double layoutWidthOf(const VSTGUI::CFrame* frame);
  // The same for a frame of that unzoomed size and layout ratio (0: the width).
  static double layoutWidthFor(double width, double height, double aspect);
  // unzoomedFrameRect cut to that width: what the views scale by.
  VSTGUI::CRect layoutFrameRect() const;

  // Moves or resizes the view; with updateDesign the new rectangle survives later rescales. The
  // rectangle is in the frame's present size: a view that has not caught up with a resize yet
  // does so first, so that its design rectangle comes from the zoom of that size.
  void setViewRect(const VSTGUI::CRect& rect, bool invalidate, bool updateDesign);
  void moveCentreTo(double x, double y);
  void snapRectToPixels(VSTGUI::CRect& rect) const;

  // States. Setters that change a flag invalidate the cache and set the view dirty.
  bool setEnabled(bool enabled);
  bool setHovered(bool hovered);
  bool isShown() const { return shown_; }
  bool isEnabled() const { return enabled_; }
  bool isDimmed() const { return dimmed_; }
  bool isHovered() const { return hovered_; }
  // Enabled and not dimmed.
  bool isActiveLook() const { return activeLook_; }

  // Geometry.
  double getZoom() const { return zoom_; }
  float getBaseUnit() const { return static_cast<float>(baseUnit_); }
  float getScaledUnit() const { return static_cast<float>(scaledUnit_); }
  // For fonts that follow the zoom (VLFontExt).
  const double* scaledUnitSource() const { return &scaledUnit_; }
  const VSTGUI::CRect& getLocalRect() const { return localRect_; }
  const VSTGUI::CRect& getDesignViewRect() const { return designViewRect_; }
  const VSTGUI::CRect& getDesignFrameRect() const { return designFrameRect_; }
  bool isGeometryCaptured() const { return geometryCaptured_; }
  bool isResizing() const { return resizing_; }
  bool isDrawingView() const { return drawing_; }

  // Offscreen cache: the view is painted once into a bitmap and then copied.
  void setCacheOn(bool on) { cacheOn_ = on; }
  bool isCacheOn() const { return cacheOn_; }
  VSTGUI::CBitmap* getCachedBitmap() const { return cachedBitmap_; }
  void releaseCachedBitmap();

  VSTGUI::CView* getExtOwner() const { return owner_; }
  void setExtOwner(VSTGUI::CView* owner) { owner_ = owner; }

  // Help data that the editor's help view reads.
  int32_t helpPage = 0;
  char helpLink[32] = {};
  void setHelpLink(const char* link);
  bool hasHelp() const { return helpPage != 0 || helpLink[0] != 0; }
  // The editor's help view, while it exists.
  VL_Help_View* getHelpView() const;
  // The help host this view took from its frame, while it exists.
  VLHelpHost* getHelpHost() const;
  // Views find the editor's help view through their frame when attached. A null view clears the
  // registration; the help view clears it itself when it is destroyed. The frame must outlive it.
  static void registerHelpView(VSTGUI::CFrame* frame, VLHelpHost* view);
  static VLHelpHost* helpHostOf(const VSTGUI::CFrame* frame);
  static VL_Help_View* helpViewOf(const VSTGUI::CFrame* frame);
  void takeHelpViewFrom(VSTGUI::CView* parent);
  // Links this view to a help host, which is then told when the view is destroyed.
  void setHelpHost(VLHelpHost* host);

  int32_t viewId = 0;

 protected:
  VSTGUI::CRect localRect_;
  VSTGUI::CRect designFrameRect_;
  VSTGUI::CRect lastFrameRect_;
  VSTGUI::CRect designViewRect_;
  bool geometryCaptured_ = false;
  double zoom_ = 1.;
  double baseUnit_;
  double scaledUnit_;
  bool resizing_ = false;
  bool rescaling_ = false;  // inside checkRescale: a hook's own setViewRect rescales nothing
  bool drawing_ = false;
  bool shown_ = true;
  bool cacheDirty_ = false;
  bool hovered_ = false;
  bool enabled_ = true;
  bool dimmed_ = false;
  bool activeLook_ = true;
  bool cacheOn_ = false;
  VSTGUI::CView* owner_;
  VSTGUI::CBitmap* cachedBitmap_ = nullptr;  // one reference held
  std::weak_ptr<VLHelpHost*> helpHost_;

 private:
  void updateActiveLook();
  void drawFromCache(VSTGUI::CDrawContext* context);
};

// The highlighted (pressed) look of a control.
class VLViewExt {
 public:
  explicit VLViewExt(VSTGUI::CView* owner) : viewExtOwner(owner) {}
  virtual ~VLViewExt() = default;
  // Sets the owner dirty when the flag changes.
  virtual void setHighlighted(bool h);
  bool isHighlighted() const { return highlighted; }

  VSTGUI::CView* viewExtOwner;
  bool highlighted = false;
  bool viewFlagA = false;  // for the derived controls
  bool viewFlagB = true;
};

// The step size of a control: 0 does not step; otherwise one step is 1 / (2^bits - 1).
class VLPrecisionExt {
 public:
  int32_t precisionBits = 0;
};

// A font whose size follows the owner's scaled unit.
class VLFontExt {
 public:
  VLFontExt(const char* name, double size, const double* scaledUnitSource, double scale = 1.);
  VLFontExt(const VLFontExt& other);  // the copy makes its own font on first use
  VLFontExt& operator=(const VLFontExt&) = delete;
  ~VLFontExt();

  // Creates the font on first use and sizes it: size x scaled unit x scale (size x scale
  // without a source).
  void updateFont();
  // At most 31 characters; a null name changes nothing.
  void setFontName(const char* name);
  const char* getFontName() const { return fontName; }
  VSTGUI::CFontDesc* getFont() const { return font; }

  char fontName[32] = {};
  double fontSize;
  double fontScale;
  const double* scaledUnitSource;
  VSTGUI::CFontDesc* font = nullptr;  // one reference held
};

// The caption font of a captioned widget; the owner creates it on first use.
class VLLabel {
 public:
  explicit VLLabel(VSTGUI::CView* owner) : labelOwner(owner) {}
  VLLabel(const VLLabel& other) : labelOwner(other.labelOwner) {}  // the copy makes its own font
  VLLabel& operator=(const VLLabel&) = delete;
  ~VLLabel() { releaseLabelFont(); }

  // Creates "Arial" (style 0) when missing and sets its size.
  VSTGUI::CFontDesc* updateLabelFont(double size);
  void releaseLabelFont();

  VSTGUI::CView* labelOwner;
  VSTGUI::CFontDesc* labelFont = nullptr;  // one reference held
};
