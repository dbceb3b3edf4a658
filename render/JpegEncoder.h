#pragma once
// JPEG through libjpeg-turbo: quality 100, progressive, and no chroma
// subsampling (4:4:4), since halving the colour resolution smears the
// one-pixel coloured lines of a plot.

#include <QImage>
#include <string>
#include <vector>

namespace qv {

// The file's bytes, or false with libjpeg's reason.
bool encodeJpeg(const QImage& image, std::vector<unsigned char>& out, std::string& reason);

}  // namespace qv
