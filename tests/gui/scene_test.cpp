// Renders the busy scene to PNG at zoom 1 and 2 (written to $ZD_ARTIFACTS or the build folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/gui_frame_fixture.h"
#include "tests/support/gui_scene.h"

using namespace VSTGUI;

namespace {

std::filesystem::path artifactDir() {
  const char* env = std::getenv("ZD_ARTIFACTS");
  std::filesystem::path dir = env && *env ? env : ZD_GUI_BUILD_DIR;
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(GuiScene, RendersToPngAtZoomOneAndTwo) {
  for (double zoom : {1., 2.}) {
    zd::test::OffscreenFrame frame(500, 300);
    zd::test::buildScene(frame.get());
    frame->setZoom(zoom);
    auto file = artifactDir() / (zoom == 1. ? "gui_scene_zoom1.png" : "gui_scene_zoom2.png");
    ASSERT_TRUE(frame->renderToPNG(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
    cairo_surface_t* s = frame->getBackBuffer();
    EXPECT_EQ(cairo_image_surface_get_width(s), static_cast<int>(500 * zoom));
    EXPECT_EQ(cairo_image_surface_get_height(s), static_cast<int>(300 * zoom));
    // The knob of the first tile is light at its highlight and the page is dark between tiles.
    CColor highlight = frame.pixel(static_cast<int>(22 * zoom), static_cast<int>(40 * zoom));
    EXPECT_GT(highlight.red, 150);
    CColor page = frame.pixel(static_cast<int>(250 * zoom), static_cast<int>(10 * zoom));
    EXPECT_LT(page.red, 80);
  }
}

}  // namespace
