/*
 * Creates the overlay view on request and removes it again; view_ doubles as the shown flag, so it
 * and parent_ are set and cleared together.
 */
#include "ui/midi/transpose_overlay.h"

#include "ui/midi/routing_tags.h"
#include "ui/midi/transpose.h"

void TransposeOverlay::show(const Placement& p) {
  if (view_ || !p.parent) return;
  view_ = new Transpose(p.rect, p.listener, zd::routing_tags::kTransposeOverlay, p.baseUnit);
  view_->setArtwork(p.artwork);
  parent_ = p.parent;
  parent_->addView(view_);
}

void TransposeOverlay::hide() {
  if (!view_) return;
  // Passing true also gives up the container's reference, so view_ must not be used afterwards.
  parent_->removeView(view_, true);
  view_ = nullptr;
  parent_ = nullptr;
}

void TransposeOverlay::apply(int request, const Placement& placement) {
  if (request != 0)
    show(placement);
  else
    hide();
}

void TransposeOverlay::forget() {
  view_ = nullptr;
  parent_ = nullptr;
}
