// Writing a full-resolution baseline JPEG through libjpeg.
// SPDX-License-Identifier: MIT
#include "jpegfile.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace artwork {
namespace {

// Replaces libjpeg's error exit. It prints libjpeg's formatted message and ends the process with
// status 1, so BaselineJpeg never returns after a failure and needs no cleanup path.
[[noreturn]] void ExitOnError(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    std::fprintf(stderr, "kelvra_artgen: libjpeg: %s\n", message);
    std::exit(1);
}

} // namespace

QByteArray BaselineJpeg(const QImage& image, int quality)
{
    // RGB888 gives three bytes per pixel in R, G, B order, matching input_components 3 and
    // JCS_RGB, so each scan line can be handed over as it is.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);

    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    errors.error_exit = ExitOnError;
    jpeg_create_compress(&info);

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults picks the components from the input colour space, so it must follow those
    // settings. The sampling factors are overridden only after it runs.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Setting 1 x 1 on every component keeps all of them at full resolution.
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    info.dct_method = JDCT_ISLOW;
    info.optimize_coding = FALSE;

    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg takes non-const rows; it does not write to them.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Finishing flushes the last data into the memory buffer. The buffer is then copied and
    // released with std::free.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);

    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

} // namespace artwork
