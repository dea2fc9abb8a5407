// The size and resolution a test's recording paint device reports: a page of
// `width` by `height` pixels at 96 dpi, 32 bits deep, at device pixel ratio 1.
// Any other metric is 0, for the device to answer itself.
#pragma once

#include <QPaintDevice>

namespace tallora::testing {

inline int PlainPageMetric(QPaintDevice::PaintDeviceMetric m, int width, int height) {
    switch (m) {
        case QPaintDevice::PdmWidth:
            return width;
        case QPaintDevice::PdmHeight:
            return height;
        case QPaintDevice::PdmDpiX:
        case QPaintDevice::PdmDpiY:
        case QPaintDevice::PdmPhysicalDpiX:
        case QPaintDevice::PdmPhysicalDpiY:
            return 96;
        case QPaintDevice::PdmDepth:
            return 32;
        case QPaintDevice::PdmDevicePixelRatio:
            return 1;
        case QPaintDevice::PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
    }
}

}  // namespace tallora::testing
