/*
 * Checks image loading from PNG files written into a temporary folder: decoding to RGBA, scale
 * taken from an @2x or @3x file name, lookup by name in a bundle's images folder with sharing per
 * bundle, and refusal of unreadable files. TearDown clears the main resource path so that a path
 * set by one test does not reach the next.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "foundation/storage/Bundle.h"
#include "foundation/text/Data.h"
#include "platform/support/TemporaryDirectory.h"
#include "platform/support/TestImages.h"
#include "uikit/views/Image.h"

namespace {

using testsupport::writePng;
using uikit::Image;

// Creates any missing folders, then writes the bytes exactly as given, which lets tests make
// damaged or empty files.
void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class ImageTest : public ::testing::Test {
  protected:
    void TearDown() override { foundation::Bundle::setMainResourcePath({}); }
    std::filesystem::path images() const { return folder.path() / "images"; }
    testsupport::TemporaryDirectory folder;
};

TEST_F(ImageTest, DecodesEveryPixelToStraightRgba) {
    writePng(images() / "rgba.png", 5, 3, PNG_FORMAT_RGBA);
    writePng(images() / "rgb.png", 5, 3, PNG_FORMAT_RGB);
    writePng(images() / "gray.png", 5, 3, PNG_FORMAT_GRAY);

    auto rgba = Image::fromFile(images() / "rgba.png");
    ASSERT_TRUE(rgba);
    EXPECT_EQ(rgba->pixelWidth(), 5u);
    EXPECT_EQ(rgba->pixelHeight(), 3u);
    // 5 by 3 pixels at 4 bytes each make 60 bytes.
    ASSERT_EQ(rgba->pixels().size(), 5u * 3u * 4u);
    // Pixel (x 2, y 1) is the 8th: bytes 28...31 of what was written.
    EXPECT_EQ(rgba->pixelAt(2, 1),
              (Image::Pixel{std::uint8_t(28 * 7 + 3), std::uint8_t(29 * 7 + 3),
                            std::uint8_t(30 * 7 + 3), std::uint8_t(31 * 7 + 3)}));

    // An RGB pixel takes 3 bytes, so pixel 7 is bytes 21 to 23, expected as 150, 157 and 164 under
    // the i * 7 + 3 rule, and the missing alpha becomes 255.
    auto rgb = Image::fromFile(images() / "rgb.png");
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->pixelAt(2, 1), (Image::Pixel{std::uint8_t(21 * 7 + 3), std::uint8_t(22 * 7 + 3),
                                                std::uint8_t(23 * 7 + 3), 255}));

    auto gray = Image::fromFile(images() / "gray.png");
    ASSERT_TRUE(gray);
    // A grey pixel is one byte, here byte 7, so 7 * 7 + 3 = 52, copied into red, green and blue.
    auto level = std::uint8_t(7 * 7 + 3);
    EXPECT_EQ(gray->pixelAt(2, 1), (Image::Pixel{level, level, level, 255}));

    // Column 5 and row 3 are each one past the last, so both bounds are checked.
    EXPECT_THROW(rgba->pixelAt(5, 0), std::out_of_range);
    EXPECT_THROW(rgba->pixelAt(0, 3), std::out_of_range);
}

TEST_F(ImageTest, ScaleFollowsTheFileNameAndSizeIsInPoints) {
    struct Case {
        const char* file;
        double scale;
        coregraphics::Size size;
    };
    const Case cases[] = {
        {"plain.png", 1, {12, 6}},
        {"double@2x.png", 2, {6, 3}},
        {"triple@3x.png", 3, {4, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The same 12 by 6 pixel file reads as 12 by 6 points when plain, 6 by 3 at @2x and 4 by 2
        // at @3x.
        writePng(images() / c.file, 12, 6);
        auto image = Image::fromFile(images() / c.file);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->scale(), c.scale);
        EXPECT_EQ(image->size(), c.size);
    }
}

TEST_F(ImageTest, NamedPrefersTheDoubleScaleFile) {
    writePng(images() / "both.png", 10, 8);
    writePng(images() / "both@2x.png", 20, 16);
    writePng(images() / "plain.png", 10, 8);
    writePng(images() / "double@2x.png", 20, 16);
    auto bundle = foundation::Bundle::create(folder.path());

    // "both" has both files and "double" has only the @2x one. Either way, the 20 by 16 pixel file
    // at scale 2 gives 10 by 8 points.
    for (const char* name : {"both", "double"}) {
        SCOPED_TRACE(name);
        auto image = Image::named(name, *bundle);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->scale(), 2);
        EXPECT_EQ(image->pixelWidth(), 20u);
        EXPECT_EQ(image->size(), (coregraphics::Size{10, 8}));
    }
    auto plain = Image::named("plain", *bundle);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->scale(), 1);
    EXPECT_EQ(plain->size(), (coregraphics::Size{10, 8}));
}

TEST_F(ImageTest, NamedImagesAreSharedPerBundle) {
    testsupport::TemporaryDirectory other;
    writePng(images() / "icon.png", 4, 4);
    writePng(other.path() / "images" / "icon.png", 6, 6);

    foundation::Bundle::setMainResourcePath(folder.path());
    auto first = Image::named("icon");
    ASSERT_TRUE(first);
    EXPECT_EQ(Image::named("icon"), first);

    foundation::Bundle::setMainResourcePath(other.path());
    // After the main resource path changes, the same name loads from the other folder, as the
    // width of 6 shows.
    auto fromOther = Image::named("icon");
    ASSERT_TRUE(fromOther);
    EXPECT_EQ(fromOther->pixelWidth(), 6u);
}

TEST_F(ImageTest, WhatCannotBeReadGivesNoImage) {
    writePng(images() / "good.png", 8, 8);
    auto good = foundation::Data::contentsOfFile(images() / "good.png").value().bytes();
    writeBytes(images() / "garbage.png", "not a picture at all");
    writeBytes(images() / "empty.png", "");
    writeBytes(images() / "truncated.png", good.substr(0, good.size() / 2));
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x5a;  // breaks the compressed data's checksum
    writeBytes(images() / "flipped.png", flipped);
    // One pixel wider than maximumPixelSide is refused even though the file is well formed.
    writePng(images() / "wide.png", Image::maximumPixelSide + 1, 1, PNG_FORMAT_GRAY);
    std::filesystem::create_directories(images() / "folder.png");
    auto bundle = foundation::Bundle::create(folder.path());

    ASSERT_TRUE(Image::named("good", *bundle));
    for (const char* name :
         {"missing", "garbage", "empty", "truncated", "flipped", "wide", "folder", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Image::named(name, *bundle));
        // fromFile must fail on the same paths, including the directory named folder.png.
        EXPECT_FALSE(Image::fromFile(images() / (std::string(name) + ".png")));
    }
    // A name is looked up only in the images folder.
    EXPECT_FALSE(Image::named("../images/good", *bundle));
}

TEST_F(ImageTest, ADamagedDoubleScaleFileFallsBackToThePlainOne) {
    writeBytes(images() / "icon@2x.png", "damaged");
    writePng(images() / "icon.png", 4, 4);
    // The damaged @2x file is passed over, and the plain 4 by 4 file loads at scale 1.
    auto image = Image::named("icon", *foundation::Bundle::create(folder.path()));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->scale(), 1);
}

}  // namespace
