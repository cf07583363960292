/*
 * Copies the back buffer's pixels directly into a QImage's memory, then flips and converts them.
 */
#include "support/app/gl_back_buffer.h"

#include <GL/gl.h>

namespace pilotdeck::test {

QImage readBackBuffer(int width, int height)
{
    QImage image(width, height, QImage::Format_RGBA8888);
    // RGBA rows are multiples of 4 bytes, so GL's rows match QImage's 32-bit-aligned ones.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    return image.mirrored(false, true).convertToFormat(QImage::Format_ARGB32);
}

} // namespace pilotdeck::test
