// PictureFiles: PNG and JPEG encoding into memory.
#include "content/PictureFiles.h"

#include <cstdio>
#include <jpeglib.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace content {

namespace {
// Encodes pictures into byte strings without touching the disk. For PNG, Cairo calls appendBytes
// once per chunk and the closure pointer carries the output string; for JPEG, libjpeg fills a
// buffer of its own that is copied out at the end.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}
} // namespace

std::string encodePng(const Image& picture) {
    std::string out;
    // Completes pending drawing, so the encoder reads the final pixels.
    cairo_surface_flush(picture.surface());
    if (cairo_surface_write_to_png_stream(picture.surface(), appendBytes, &out) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("PNG encoding failed");
    return out;
}

std::string encodeJpeg(const Image& picture, int quality) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates and grows one itself; the caller must free it.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(picture.width());
    cinfo.image_height = static_cast<JDIMENSION>(picture.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs the input colour space set beforehand, and resets quality and sampling, so those must
    // follow it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = TRUE;
    // No subsampling: thin groove edges keep their colour when the game scales the picture up.
    for (int i = 0; i < cinfo.num_components; ++i) {
        cinfo.comp_info[i].h_samp_factor = 1;
        cinfo.comp_info[i].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> line(static_cast<size_t>(picture.width()) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const std::uint32_t* row = picture.row(static_cast<int>(cinfo.next_scanline));
        for (int x = 0; x < picture.width(); ++x) {
            std::uint32_t p = row[x];
            // Opaque pictures: premultiplied equals straight colour.
            line[x * 3 + 0] = static_cast<unsigned char>((p >> 16) & 255);
            line[x * 3 + 1] = static_cast<unsigned char>((p >> 8) & 255);
            line[x * 3 + 2] = static_cast<unsigned char>(p & 255);
        }
        JSAMPROW rows[1] = {line.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Buffer and size are final only after jpeg_finish_compress; destroying the compressor leaves
    // the buffer alive for this copy.
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

} // namespace content
