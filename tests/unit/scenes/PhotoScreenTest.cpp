// The photo screen's save on the real content: the picture is a 1280 x 768 baseline JPEG of the
// whole stage on white that shows the decoration but none of the four photo buttons, which are
// back right after; where it went is logged, and a failed save is shown and logged, never silent.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>

#include "fixtures/DecorFixture.h"
#include "fixtures/ScratchDir.h"
#include "fixtures/StandInPrograms.h"
#include "runtime/services/SaveDialog.h"
#include "runtime/services/StagePicture.h"
#include "scenes/PhotoScreen.h"

namespace sudrovan {
namespace {

// Decoded pixels, three bytes each in red, green, blue order, with rows packed end to end. The
// flag starts as true, so a check for false can pass only once decode has filled it in.
struct Picture {
    int width = 0, height = 0;
    bool progressive = true;
    std::vector<unsigned char> rgb;
    // Mean absolute difference per channel over a stage rectangle, 0..255.
    double differenceIn(const Picture& other, const rt::Rect& r) const {
        // The rectangle is cut to this picture and its edges are truncated to whole pixels. The
        // other picture is read with this one's width, so both must have the same size.
        double sum = 0;
        long n = 0;
        for (int y = std::max(0, int(r.y)); y < std::min(height, int(r.bottom())); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(width, int(r.right())); ++x)
                for (int c = 0; c < 3; ++c, ++n) {
                    // Row and column turn into a byte offset: at width 1280, x 2 and y 1 give
                    // (1280 + 2) * 3 = 3846, the red byte of that pixel.
                    const size_t i = (size_t(y) * width + x) * 3 + c;
                    sum += std::abs(int(rgb[i]) - int(other.rgb[i]));
                }
        // n counts channel samples, not pixels. An empty overlap gives 0, which fails a "greater
        // than" check but passes a "less than" one.
        return n ? sum / n : 0;
    }
};

// The library reads the bytes in place, so the string has to outlive the whole decode.
Picture decode(const std::string& jpeg) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    // The error handler goes in before the decompressor is created, because creating it can
    // already report an error.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    // Reading the header sets the default output colour space, so the choice of RGB has to come
    // after it and before decompression starts.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    Picture p;
    p.progressive = cinfo.progressive_mode;
    // The output size is settled once decompression has started, so the buffer is sized only here.
    p.width = int(cinfo.output_width);
    p.height = int(cinfo.output_height);
    p.rgb.resize(size_t(p.width) * p.height * 3);
    // Each read moves output_scanline on by the row it delivered, which both ends the loop and
    // places the next row in the buffer.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = p.rgb.data() + size_t(cinfo.output_scanline) * p.width * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return p;
}

// Binary mode keeps the JPEG bytes untranslated. A file that cannot be opened gives an empty
// string, so callers check first that it exists.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

constexpr const char* kHidden[] = {"btnReplay", "btnMore", "btnSave", "btnSound"};

class Photo : public testing::DecorFixture {
  protected:
    rt::testing::ScratchDir dir;
    // The platform gets only a raw pointer to this dialog, so the fixture keeps it alive while
    // buttons are tapped.
    std::unique_ptr<rt::SaveDialog> dialog;

    void useDialogIn(const std::filesystem::path& where) {
        dialog = std::make_unique<rt::SaveDialog>(rt::SaveDialog::Mode::DataDir, where);
        app.platform().saveDialog = dialog.get();
    }
    // Dressed with one item of each category, then on the photo screen.
    void dressAndShow(int petNo) {
        enterDecoration(petNo);
        tapItem(2);
        category(1);
        tapItem(1);
        category(2);
        tapItem(2);
        frames(5);
        tap(at({"showBtn"}));
        ASSERT_EQ(main->currentFrame(), 16);
        frames(8);  // a fresh screen lets the taps of the gesture that opened it go by
    }
    Picture live() { return decode(rt::takeStagePicture(app.stage())->jpeg); }
    void setHidden(bool hidden) {
        for (const char* name : kHidden)
            at({name})->setVisible(!hidden);
    }
    rt::Rect boundsOf(std::initializer_list<const char*> path) {
        return at(path)->getBounds(nullptr);
    }
};

TEST_F(Photo, TheSavedPictureShowsTheDecorationButNotThePhotoButtons) {
    useDialogIn(dir.path());
    dressAndShow(2);
    // Emptied first, so that the line looked for below can only come from this save.
    rt::clearTraceLog();
    tap(at({"btnSave"}));

    const auto file = dir.path() / PhotoScreen::PICTURE_NAME;
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string bytes = readFile(file);
    const Picture saved = decode(bytes);
    EXPECT_EQ(saved.width, 1280);
    EXPECT_EQ(saved.height, 768);
    EXPECT_FALSE(saved.progressive);
    EXPECT_NE(rt::traceLog().find("photo: saved the picture (1280x768) to " + file.string()),
              std::string::npos)
        << rt::traceLog();
    for (const char* name : kHidden)
        EXPECT_TRUE(at({name})->visible()) << name << " is back right after";

    // Let the flash and the mark go, then look at the stage as it is.
    frames(100);
    ASSERT_FALSE(app.stage().findDescendant(PhotoScreen::FLASH));
    // Two references of the same moment, with and without the buttons. The saved picture must be
    // far from the first and close to the second within each button's rectangle.
    const Picture withButtons = live();
    setHidden(true);
    const Picture withoutButtons = live();
    for (const char* name : kHidden) {
        // The limits are mean differences out of 255: above 20 the button is plainly missing,
        // while below 3 leaves room for small encoding differences.
        const rt::Rect r = boundsOf({name});
        EXPECT_GT(saved.differenceIn(withButtons, r), 20) << name << " is not in the picture";
        EXPECT_LT(saved.differenceIn(withoutButtons, r), 3) << name;
    }
    // Taken off, the decoration leaves the picture different where it was.
    const std::pair<const char*, rt::Rect> items[] = {
        {"LV0", boundsOf({"Show", "mc", "LV0", "decal", "paint"})},
        {"LV1", boundsOf({"Show", "mc", "LV1", "topper"})},
        {"LV2", boundsOf({"Show", "mc", "LV2", "sticker"})}};
    // The rectangles were measured while the items were still on, because frame 1 takes them away.
    // The buttons stay hidden throughout, so they add nothing to the difference.
    for (const auto& [layer, r] : items) {
        ASSERT_FALSE(r.isEmpty()) << layer;
        auto clip = clipAt({"Show", "mc", layer});
        const int frame = clip->currentFrame();
        clip->gotoAndStop(1);
        EXPECT_GT(saved.differenceIn(live(), r), 8) << layer << " is in the picture";
        // Putting the layer back means the next one is again the only thing missing.
        clip->gotoAndStop(frame);
    }
    // The whole stage has 1280 * 768 * 3 = 2,949,120 samples, so a 100 x 100 patch that is off by
    // 200 raises the mean by only about 2. Small parts therefore need their own rectangles above.
    EXPECT_LT(saved.differenceIn(withoutButtons, {0, 0, 1280, 768}), 2);
}

TEST_F(Photo, TheChildSeesAndHearsThePictureTakenAndTheSaveWorked) {
    useDialogIn(dir.path());
    dressAndShow(6);
    tap(at({"btnSave"}));
    auto flash = app.stage().findDescendant(PhotoScreen::FLASH);
    ASSERT_TRUE(flash);
    EXPECT_GT(flash->alpha(), 0.9);
    EXPECT_TRUE(app.stage().findDescendant(PhotoScreen::SAVED_MARK));
    // The flash is gone after 24 frames and the mark after 24 + 72 = 96, which is why 100 frames
    // are enough to clear both in the test above.
    frames(24);
    EXPECT_FALSE(app.stage().findDescendant(PhotoScreen::FLASH));
    frames(72);
    EXPECT_FALSE(app.stage().findDescendant(PhotoScreen::SAVED_MARK));
    // a second picture does not overwrite the first
    tap(at({"btnSave"}));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "traceImg-1.jpg"));
}

// The root's controls stand beside the main clip; a photo just taken leaves its flash and mark
// over everything. Neither belongs in a keepsake, however quick the second tap.
TEST_F(Photo, QuickPhotosHoldOnlyTheVehicleAndItsBackdrop) {
    useDialogIn(dir.path());
    dressAndShow(5);
    auto control = std::make_shared<rt::Container>();
    control->setName("btnMusic");
    control->graphics().beginFill(0xFF0000);
    control->graphics().drawRect(0, 0, 200, 120);
    control->graphics().endFill();
    app.stage().addChild(control);
    tap(at({"btnSave"}));
    frames(1);
    tap(at({"btnSave"}));
    EXPECT_TRUE(control->visible()) << "back right after";
    const Picture first = decode(readFile(dir.path() / PhotoScreen::PICTURE_NAME));
    const Picture second = decode(readFile(dir.path() / "traceImg-1.jpg"));

    frames(150);
    ASSERT_FALSE(app.stage().findDescendant(PhotoScreen::FLASH));
    ASSERT_FALSE(app.stage().findDescendant(PhotoScreen::SAVED_MARK));
    setHidden(true);
    control->setVisible(false);
    const Picture keepsake = live();
    const rt::Rect whole{0, 0, 1280, 768};
    EXPECT_LT(first.differenceIn(keepsake, whole), 2);
    EXPECT_LT(second.differenceIn(keepsake, whole), 2) << "the second photo is not white";
    EXPECT_LT(second.differenceIn(keepsake, {0, 0, 200, 120}), 3) << "no root control in it";
}

// The player takes their time over where the picture goes: the game goes on meanwhile, the
// camera waits for the answer, and the answer is shown when it comes.
TEST_F(Photo, TheSaveDialogAsksWhileTheGameGoesOn) {
    const auto bin = dir.path() / "bin";
    const auto go = dir.path() / "go";
    const auto chosen = dir.path() / "chosen.jpg";
    std::filesystem::create_directories(bin);
    rt::testing::writeScript(bin / "zenity", rt::testing::dialogAnsweringWhenTold(go, chosen));
    rt::testing::ScopedEnv path("PATH", bin.string() + ":/usr/bin:/bin");
    rt::SaveDialog asking(rt::SaveDialog::Mode::NativeDialog, dir.path() / "data",
                          dir.path() / "Pictures", &app.mainQueue());
    app.platform().saveDialog = &asking;
    dressAndShow(7);
    rt::clearTraceLog();
    tap(at({"btnSave"}));
    ASSERT_TRUE(asking.asking());
    frames(24);
    EXPECT_FALSE(app.stage().findDescendant(PhotoScreen::FLASH)) << "the flash faded meanwhile";
    tap(at({"btnSave"}));
    EXPECT_FALSE(app.stage().findDescendant(PhotoScreen::FLASH)) << "no second photo";
    EXPECT_FALSE(app.stage().findDescendant(PhotoScreen::SAVED_MARK));

    rt::testing::writeFile(go, "");
    for (int i = 0; i < 1000 && asking.asking(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    frames(1);
    EXPECT_TRUE(app.stage().findDescendant(PhotoScreen::SAVED_MARK));
    EXPECT_NE(rt::traceLog().find("photo: saved the picture (1280x768) to " + chosen.string()),
              std::string::npos)
        << rt::traceLog();
    EXPECT_EQ(decode(readFile(chosen)).width, 1280);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Pictures" / PhotoScreen::PICTURE_NAME));
    app.platform().saveDialog = nullptr;
}

TEST_F(Photo, AFailedSaveIsShownAndLogged) {
    // A data dir that is a plain file: nothing can be written into it.
    const auto blocked = dir.path() / "not-a-folder";
    // The temporary stream closes at the end of this statement, so the plain file is complete
    // before the dialog is pointed at it.
    std::ofstream(blocked) << "x";
    useDialogIn(blocked);
    dressAndShow(1);
    rt::clearTraceLog();
    tap(at({"btnSave"}));
    EXPECT_TRUE(app.stage().findDescendant(PhotoScreen::FAILED_MARK));
    EXPECT_FALSE(app.stage().findDescendant(PhotoScreen::SAVED_MARK));
    EXPECT_NE(rt::traceLog().find("photo: the picture could not be saved"), std::string::npos)
        << rt::traceLog();
    for (const char* name : kHidden)
        EXPECT_TRUE(at({name})->visible()) << name;
}

TEST_F(Photo, WithoutAnyPlaceToSaveTheFailureIsShownToo) {
    app.platform().saveDialog = nullptr;
    dressAndShow(3);
    tap(at({"btnSave"}));
    EXPECT_TRUE(app.stage().findDescendant(PhotoScreen::FAILED_MARK));
}

TEST_F(Photo, ReplayAsksForTheNextStepWithData20AndLetsTheButtonsGo) {
    useDialogIn(dir.path());
    dressAndShow(4);
    std::vector<int> asked;
    // The listener writes to a local by reference, so the event must not be sent again once this
    // test has returned.
    API::eventListener().add("NEXT_GAME",
                             [&](const BusEvent& e) { asked.push_back(e.dataAsInt()); });
    tap(at({"btnReplay"}));
    // Comparing the whole list checks the number of requests as well as the value: a second
    // request would fail it too.
    EXPECT_EQ(asked, std::vector<int>{20});
    tap(at({"btnSave"}));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / PhotoScreen::PICTURE_NAME))
        << "the save button was let go";
}

}  // namespace
}  // namespace sudrovan
