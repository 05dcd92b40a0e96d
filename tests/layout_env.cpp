// Prints the main window's layout as shell assignments, so that scripts that
// click the real window take their numbers from the same table as the window:
//   eval "$(layout_env)"; echo "${data_light[@]}"   # left top width height
#include "ClipboardReader.h"
#include "Layout.h"

#include <cstdio>

int main()
{
    std::printf("client_width=%d client_height=%d status_height=%d\n", Layout::ClientWidth,
                Layout::ClientHeight, Layout::StatusHeight);
    std::printf("grid_left=%d grid_top=%d cell_pitch=%d cell_side=%d box_border=%d\n",
                Layout::GridLeft, Layout::GridTop, Layout::CellPitch, Layout::CellSide,
                Layout::BoxBorder);
    std::printf("swatch_left=%d swatch_top=%d swatch_pitch=%d swatch_side=%d\n", Layout::SwatchLeft,
                Layout::SwatchTop, Layout::SwatchPitch, Layout::SwatchSide);
    std::printf("tall_growth=%d\n", Layout::TallGrowth);
    std::printf("paste_answer_ms=%lld\n",
                static_cast<long long>(ClipboardReader::DefaultAnswerTime.count()));
    for (const Place &p : Layout::Fixed)
        std::printf("%s=(%d %d %d %d)\n", p.Name, p.Left, p.Top, p.Width, p.Height);
}
