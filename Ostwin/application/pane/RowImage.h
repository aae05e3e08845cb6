#pragma once
// The image a row of the resource pane shows at an icon size: the item's
// own picture where it has one (image, sprite frame 0, the object's sprite
// frame, the layer's thumbnail), otherwise (also for a picture without a
// visible pixel, as a new image or sprite has) its kind's list icon. Plain
// functions over the project; the results are straight RGBA8888.
#include <QImage>

#include <vector>

#include "model/ProjectModel.h"

namespace ORV {

// Fits into (size - 3) x (size - 3) with its proportions, at least 1 pixel a
// side. ShrinkToFit leaves an image that is no larger than `size` in both
// directions as it is; ScaleToFit also enlarges. A null image stays null.
QImage ShrinkToFit(const QImage& image, int size);
QImage ScaleToFit(const QImage& image, int size);

// Row `row` of page 0..9 at the icon size; null for a row that does not exist.
QImage RowImage(const ProjectModel& project, int page, int row, int size);
// RowImage of the given rows of the page, in their order, the pictures
// shrunk on the thread pool, each once, however many of the rows show it.
// GUI thread only (the kinds' icons are kept per size there).
std::vector<QImage> RowImages(const ProjectModel& project, int page, const std::vector<int>& rows, int size);

}  // namespace ORV
