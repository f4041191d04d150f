/*
 * Plays the game through photographing part of a world, keeping the picture in the album and
 * stamping it into a world again, with interruptions and odd pictures on the way. A test either
 * photographs what it built or puts a ready file into the album, then goes through view finder,
 * picker, search and preview to the stamp. Worlds are compared as text listings taken relative to
 * an area's corner, so a build matches wherever it was stamped. The counter ShowWimble decides how
 * long a search is shown, and tests raise it to get to the preview sooner. ExpectToBeBuilding then
 * proves that normal play works again, with nothing left on the screen or in the log.
 */
#include <gmock/gmock.h>

#include "content/photos/salt_image.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/io/preferences.h"
#include "engine/scene/scenes.h"
#include "framework/persistence/game_state.h"
#include "interface/gui/gui_manager.h"
#include "interface/inventory/inventory_manager.h"
#include "sharing/photo_capture/photo_composition.h"
#include "sharing/photo_capture/texture_blitter.h"
#include "sharing/photo_placement/placement_states.h"
#include "support/odd_pictures.h"
#include "support/world_play.h"

namespace kelmo {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::IsEmpty;

class Photos : public WorldPlay {
 protected:
  static constexpr CompoundType kPattern{JellyType::Red, JellyType::Yellow};

  // A line for each thing in the area, by its place in it.
  static std::vector<std::string> Contents(const Rect& area) {
    // Lines carry offsets from the area's lower left cell, not world positions, so a lamp at (-39,
    // 0) in an area from (-40, -1) is listed at "1,1" and compares equal to its copy at (26, 21)
    // in an area from (25, 20).
    std::vector<std::string> lines;
    for (int y = 0; y < RoundToInt(area.height); ++y) {
      for (int x = 0; x < RoundToInt(area.width); ++x) {
        const Vector2 cell = area.Min() + Vector2(x, y);
        if (const auto jelly = At(cell.x, cell.y))
          lines.push_back(fmt::format("{},{} {}", x, y, jelly->CompoundType.ToString()));
        for (const auto& object : Jellies::CurrentRealm().SectionManager().SectionAtPosition(cell).Objects()) {
          // The section hands over its whole list of objects for each cell. Without this test an
          // object would be listed once for each cell scanned in its section.
          if (object->GridPosition() != Vector2i(cell)) continue;
          lines.push_back(fmt::format("{},{} {} {} {} {}", x, y, ToString(object->Type()), object->State.ToggleOn,
                                      object->MovingObjectState.Timeslot,
                                      object->MovingObjectState.MovementGridPosition));
        }
      }
    }
    return lines;
  }

  void LookAt(Vector2 position) {
    View().SetCurrentPosition(position);
    Do("frames 5");
  }

  // Where a point of an object of the interface lies over the world.
  static Vector2 OverWorld(const SceneObject& object, Vector2 point = {}) {
    return View().PositionFromGuiCamera(object.TransformPoint({point, 0}));
  }

  static void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_LT(glm::distance(actual, expected), 0.04f) << actual.x << ", " << actual.y;
  }

  // The name is the same each time, so a second call replaces the first photo rather than adding
  // one. A test that needs two photos writes the other itself.
  static void AddToAlbum(const Bytes& file) { ASSERT_TRUE(ReplaceFile(Folders::Current().album / "photo.png", file)); }

  // Of a record's own bytes, which begin with its size and its cells.
  static Bytes PhotoOf(Bytes start, const std::vector<uint32_t>& table) {
    // Two bytes of size and two for each of 14 by 10 cells make 2 + 280 = 282, where the table
    // starts. Cells not given become zero and so point to the table's first value. Longer input is
    // cut off here.
    start.resize(282, 0);
    for (const uint32_t value : table) {
      // Table values go in with the lowest byte first: 66U << 24 | 0xFF00 is 0x4200FF00 and
      // becomes 00 FF 00 42.
      for (int shift = 0; shift < 32; shift += 8) start.push_back(static_cast<uint8_t>(value >> shift));
    }
    start.resize(CompactEncodedAreaData::OUTPUT_SIZE);
    CompactEncodedAreaData record;
    record.ReadBuffer(start);
    return CompositeScreenshot({}, {}, CreateBlockCodeImage(record, MakeSaltImage())).EncodePng();
  }

  static void SkipTheSearch() {
    // Three is the count at which picks stop showing the full search, as the test that closes at
    // any moment confirms. A pick then reaches its preview within a few frames.
    for (int i = 0; i < 3; ++i) GameState::IncrementCounter("ShowWimble");
  }

  void OpenViewFinder() { Do("tap @PhotoButton; wait 1.5"); }
  // Needs the view finder open. It takes the first photo in the picker, which is the newest file.
  void Pick() { Do("tap @AlbumButton; frames 5; tap @PickerPhoto"); }

  void ExpectToBeBuilding() {
    Do("wait 1");
    // The log is emptied by reading it, so a test that expects a message must call State() itself
    // before it comes here.
    const GameReport state = State();
    EXPECT_EQ(state.mode, "NormalMode");
    EXPECT_THAT(state.log, IsEmpty());
    for (const char* name : {"PlacementFrame", "PlaceButton", "Wimble", "TopLeftCorner", "AlbumButton"}) {
      EXPECT_THAT(Driver::Find(name), IsEmpty()) << name;
    }
    const Vector2 cell = View().GetCurrentPosition() + Vector2(4, 2);
    // The cell is cleared first so that the tap builds there instead of meeting something. The
    // second Remove succeeds only if the tap did build, and leaves the cell empty again.
    Remove(cell.x, cell.y);
    Do(fmt::format("tap world:{},{}; wait 0.5", cell.x, cell.y));
    EXPECT_TRUE(Remove(cell.x, cell.y));
  }
};

class PhotosAtZoom : public Photos, public testing::WithParamInterface<float> {};

TEST_P(PhotosAtZoom, CarryAnAreaIntoAnotherWorldCellForCell) {
  const float zoom = GetParam();
  const Vector2 size = Vector2(7, 5) * zoom;
  const Rect from = Rect::At({-40, -1}, size);
  // Off the centre by a fraction of a cell, so the corner checks below hold only if the view
  // finder settles on whole cells.
  LookAt(from.Center() + Vector2(0.3f, -0.3f));
  if (zoom > 1) Do("tap @ZoomButton; wait 1");

  Paint(JellyType::Water, from.XMax() - 1, from.YMax() - 1);
  // One column beyond the right edge, so the photo must leave it out.
  Paint(JellyType::Brick, from.XMax(), 0);
  Grid().DrawJellyAtPosition(Jelly(kPattern), {-40, 0});
  Jellies::CurrentRealm().ToggleObject(*Place(JObjectType::Lamp, -39, 0));
  const auto platform = Place(JObjectType::MovingObject, -37, 2);
  Jellies::CurrentRealm().SetObjectTimeslot(platform.get(), 3);
  Jellies::CurrentRealm().SetObjectMovementGridPosition(platform.get(), 5);
  const std::vector<std::string> built = Contents(from);
  // The bottom row already holds one thing in each column. Water, the patterned jelly, the lamp
  // and the platform add four, so an area 7 wide gives 11 lines. The brick lies outside.
  ASSERT_EQ(built.size(), size.x + 4);

  OpenViewFinder();
  ExpectNear(OverWorld(*Scenes::Find("BottomLeftCorner")), from.Min());
  ExpectNear(OverWorld(*Scenes::Find("TopRightCorner")), from.Max());
  Do("tap @PhotoButton; wait 2; tap px:200,400; wait 1.5; tap @HomeButton; frames 5");
  ASSERT_EQ(Album::Photos().size(), 1);

  OpenWorld(2);
  const Rect to = Rect::At({25, 20}, size);
  LookAt(to.Center() - 0.2f);
  // Something in the way, in the corner cell of the target, which the stamp has to replace.
  Paint(JellyType::Red, 25, 20);
  OpenViewFinder();
  Pick();
  Do("wait 6");
  LookAt(to.Center() + 0.2f);
  Do("wait 1");
  // In its own units the frame is 7 by 5 about its centre at either zoom, so (-3.5, -2.5) is its
  // lower left corner.
  ExpectNear(OverWorld(*Scenes::Find("PlacementFrame"), {-3.5f, -2.5f}), to.Min());
  // The picture is square and as wide as the area, hence half the width is added on both axes: for
  // a width of 7, the corner is 3.5 right of the centre and 3.5 above it.
  ExpectNear(
      View().PositionFromGuiCamera(Scenes::Find("PhotoImage")->Get<MeshRenderer>()->WorldBounds().ToRect().Max()),
      to.Center() + size.x / 2);
  // Checked before anything is stamped: the inventory must already offer what the photo shows.
  EXPECT_TRUE(Jellies::InventoryManager().HasItem(kPattern));
  EXPECT_THAT(Jellies::InventoryManager().JellyTypes, Contains(JellyType::Water));
  EXPECT_THAT(Jellies::InventoryManager().JObjectTypes, Contains(JObjectType::MovingObject));

  // The second stamp replaces the first.
  Do("tap @PlaceButton; wait 1; tap @PlaceButton; wait 1");
  EXPECT_THAT(Contents(to), testing::ContainerEq(built));
  // This is where the brick would have landed: it stood at height 0 in an area starting at -1, one
  // row up, and 20 + 1 = 21.
  EXPECT_FALSE(At(to.XMax(), 21));
  Do("tap @HomeButton");
  ExpectToBeBuilding();

  // Opening the world again shows that the stamp was saved and not merely drawn.
  OpenWorld(2);
  EXPECT_THAT(Contents(to), testing::ContainerEq(built));
}

INSTANTIATE_TEST_SUITE_P(Both, PhotosAtZoom, testing::Values(GameCamera::zoomedIn, GameCamera::zoomedOut));

TEST_F(Photos, HoldWholeCellsWhileTheCameraFollowsSomebodyOrRestsOnTheWorldsEdge) {
  Do("tap @ZoomButton; wait 1");
  View().SetFollowedObject(&Character(2), {0.5f, 0.5f});
  OpenViewFinder();
  Do("tap @PhotoButton; wait 2; tap px:200,400; wait 1.5");
  LookAt({0, -1000});
  Do("wait 1; tap @PhotoButton; wait 2");
  // One photo while following the character and one at the edge, both from the same view finder,
  // which stays open between them.
  EXPECT_EQ(Album::Photos().size(), 2);
  EXPECT_THAT(State().log, IsEmpty());
}

TEST_F(Photos, NobodyGoesThroughADoorBehindTheViewFinder) {
  Place(JObjectType::Door, 2, 0);
  Do("wait 1");
  // Noted while the popup is in view, since the tap behind the view finder has to go to a bare
  // position. The later tap by name, which does lead inside, proves that the door worked.
  const Vector2 popup = Driver::Point("@DoorPopup");
  OpenViewFinder();
  Game().Tap(popup);
  Do("wait 2");
  EXPECT_EQ(State().realm, World::OutdoorRealmId);
  Do("tap @HomeButton; wait 1; tap @DoorPopup; wait 2");
  EXPECT_EQ(State().realm, World::InsideRealmId);
}

TEST_F(Photos, TheModeHoldsUntilThePhotoIsPutAwayAndSavingCanBeSwitchedOff) {
  Preferences::SetInt("save_to_photo", 0);
  OpenViewFinder();
  // Escape comes once while the photo is being taken and once when it is shown, and neither may
  // leave the mode.
  Do("tap @PhotoButton; key escape; wait 2; key escape; frames 5");
  const GameReport state = State();
  EXPECT_EQ(state.mode, "PhotoCaptureMode");
  EXPECT_THAT(state.events,
              Contains(testing::Field(&GameReport::AnalyticsEvent::name, testing::HasSubstr("Photo Taken"))));
  EXPECT_THAT(Album::Photos(), IsEmpty());

  Do("tap @DismissButton; wait 1.5; key escape");
  ExpectToBeBuilding();
}

TEST_F(Photos, AnEmptyAlbumAndAPauseInThePickerLeadBackToTheViewFinder) {
  OpenViewFinder();
  Do("tap @AlbumButton; frames 5; pause; resume; frames 5");
  EXPECT_EQ(State().cover, "picker");
  Do("tap @CloseButton; wait 1");
  EXPECT_EQ(State().mode, "PhotoCaptureMode");
  Do("tap @HomeButton");
  ExpectToBeBuilding();
}

TEST_F(Photos, APictureWithoutAUsableCodeIsSearchedInVain) {
  const Rect around{-20, -10, 40, 20};
  const std::vector<std::string> before = Contents(around);
  SkipTheSearch();
  OpenViewFinder();
  // In turn: a picture with no code, bytes that are no picture, a record 200 cells wide where 140
  // cells have room, and a record of fitting size whose cells all point to the table value 99.
  for (const Bytes& file :
       {Image(3, 1).EncodeJpeg(50), Bytes{1, 2, 3}, PhotoOf({200, 1}, {2}), PhotoOf({7, 5}, {99})}) {
    AddToAlbum(file);
    Pick();
    Do("wait 4");
    EXPECT_THAT(State().sounds, Contains("PhotoSearchFailed"));
    Do("tap px:200,400; wait 1.5");
    EXPECT_EQ(State().mode, "PhotoCaptureMode");
  }
  EXPECT_EQ(Contents(around), before);
}

TEST_F(Photos, OddButValidRecordsArePlaced) {
  LookAt({40, 20});
  SkipTheSearch();
  OpenViewFinder();

  // A column of red, on an unknown object and a platform with the last path there is.
  AddToAlbum(PhotoOf({1, 10, 1, 0x80, 2, 0x80}, {2, 0xFF000000, 66U << 24 | 0xFF00}));
  Pick();
  Do("wait 2");
  const Image preview = Scenes::Find("PhotoImage")->Get<MeshRenderer>()->SharedMaterial()->MainTexture()->ReadPixels();
  EXPECT_EQ(preview.At(128, 64).a, 255);
  Do("tap @PlaceButton; wait 2");
  // Of the ten cells eight are red and one is the platform. The unknown object leaves nothing, so
  // 8 + 1 = 9.
  EXPECT_EQ(Contents({30, 10, 20, 20}).size(), 9);
}

// A phone keeps its picture as the camera lay, on its side, and notes how it is turned upright.
TEST_F(Photos, APhotoKeptOnItsSideIsReadAsItsCameraNoted) {
  LookAt({40, 20});
  SkipTheSearch();
  OpenViewFinder();
  const Image upright = Image::Decode(PhotoOf({1, 10, 1, 0x80, 2, 0x80}, {2, 0xFF000000, 66U << 24 | 0xFF00})).value();
  // Turned a quarter against the clock, which the note turns back. The rows are kept from the bottom.
  Image kept(upright.Height(), upright.Width());
  // For an upright picture 4 wide and 3 high, the kept one is 3 wide and 4 high, and its (0, 0)
  // comes from (0, 2): the top left corner moves to the bottom left.
  for (int y = 0; y < kept.Height(); ++y) {
    for (int x = 0; x < kept.Width(); ++x) kept.At(x, y) = upright.At(y, upright.Height() - 1 - x);
  }
  // Orientation 6 asks for a quarter turn clockwise on display. JPEG also loses detail, so the
  // code must be readable despite that.
  AddToAlbum(OddPictures::Jpeg(kept, {.quality = 95, .app1 = {OddPictures::ExifTurn(6)}}));
  Pick();
  Do("wait 6");
  EXPECT_THAT(State().sounds, testing::Not(Contains("PhotoSearchFailed")));
  Do("tap @PlaceButton; wait 2");
  EXPECT_EQ(Contents({30, 10, 20, 20}).size(), 9);
}

TEST_F(Photos, EveryObjectCanBePreviewedSwitchedOnAndLeavesNothingBehind) {
  Bytes start{14, 10};
  std::vector<uint32_t> table;
  for (const JObjectBlueprint* blueprint : Jellies::JObjects().GetAllBlueprints()) {
    // The index is taken before the value is pushed, so it names the value added next. Each object
    // uses four of the 280 cell bytes, which gives room for 70; PhotoOf would cut off more.
    start.insert(start.end(), {static_cast<uint8_t>(table.size()), 0x80, 0x7A, 0xDA});
    table.push_back(static_cast<uint32_t>(blueprint->Type) << 24 | 1);
  }
  AddToAlbum(PhotoOf(start, table));
  LookAt({40, 20});
  SkipTheSearch();
  OpenViewFinder();
  Pick();
  Do("wait 6");
  // Objects switched on in a preview must keep silent.
  EXPECT_THAT(State().sounds, testing::Each(testing::Not(testing::StartsWith("objects/"))));
  Do("tap @PlaceButton; wait 6; tap @HomeButton");
  LookAt({-40, 20});
  ExpectToBeBuilding();
}

TEST_F(Photos, ClosingAtAnyMomentLeadsBackToBuilding) {
  AddToAlbum(Assets::Read("photos/tutorial.png"));
  // The first three picks are searched, and the others reach their preview within a few frames.
  for (const int frames : {1, 100, 220, 0, 1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(frames);
    OpenViewFinder();
    Pick();
    Game().Frames(frames);
    // Called directly, because which buttons are on the screen depends on the frame reached.
    Jellies::GuiManager().OnCloseButton();
    ExpectToBeBuilding();
  }
  // The three searched picks counted and the seven after them did not.
  EXPECT_EQ(GameState::GetCounterValue("ShowWimble"), 3);

  OpenViewFinder();
  Pick();
  Do("wait 1.5");
  Pick();
  Do("wait 1.5; tap @PlaceButton; key escape");
  ExpectToBeBuilding();
}

// A child who opens the album again while her pick is made ready places what she picked last in an album that
// opened: never the earlier photo's code, its search or its refusal. While the first load runs, the album stays shut.
TEST_F(Photos, APickIsNeverOvertakenByAnEarlierOne) {
  SkipTheSearch();
  const Bytes door = Assets::Read("photos/tutorial.png");
  const std::pair<std::string_view, Bytes> firsts[] = {
      {"column", PhotoOf({1, 10, 1, 0x80, 2, 0x80}, {2, 0xFF000000, 66U << 24 | 0xFF00})},
      {"nothing", Image(64, 48).EncodeJpeg(80)}};
  // What the pick put into the world around `around`.
  const auto placed = [&](Vector2 around) -> std::string {
    Do("wait 6");
    // Without a button to place, the photo was refused and a tap leads back to the view finder.
    // "still searching" matches no expected answer, so a search that hangs fails the test.
    if (Driver::Find("PlaceButton").empty()) {
      Do("tap px:200,400; wait 1.5");
      return State().mode == "PhotoCaptureMode" ? "nothing" : "still searching";
    }
    Do("tap @PlaceButton; wait 2");
    State();  // The column's unknown object is named in the log.
    const std::vector<std::string> contents = Contents(Rect::Around(around, {20, 20}));
    if (std::ranges::any_of(contents, [](const std::string& line) { return line.find("Door") != line.npos; }))
      return "door";
    return contents.empty() ? "nothing" : "column";
  };

  // Each round moves on by 40 before it looks, from -200 to 240 over the twelve rounds. The listed
  // squares are 20 wide, so no round sees what another placed.
  Vector2 around{-240, 20};
  for (const auto& [firstPlaces, first] : firsts) {
    for (const int frames : {1, 2, 3, 4, 6, 8}) {
      SCOPED_TRACE(fmt::format("{} frames after a photo that places {}", frames, firstPlaces));
      const fs::path older = Folders::Current().album / "second.png";
      ASSERT_TRUE(ReplaceFile(older, door));
      // An hour older, so that the photo under test comes first in the picker and the door second.
      fs::last_write_time(older, fs::last_write_time(older) - std::chrono::hours(1));
      AddToAlbum(first);
      LookAt(around += Vector2(40, 0));
      OpenViewFinder();
      Pick();
      Game().Frames(frames);
      Jellies::GuiManager().OnOpenAlbum();
      Do("frames 5");
      const bool opened = State().cover == "picker";
      if (opened) Do("tap @PickerPhoto/2");
      // Either outcome of the reopening is accepted, but the result must fit it: the door if the
      // album opened, otherwise what the first photo places.
      EXPECT_EQ(placed(around), opened ? "door" : firstPlaces);
      Jellies::GuiManager().OnCloseButton();
      ExpectToBeBuilding();
    }
  }
}

TEST_F(Photos, ThePreviewSparklesOnlyWhileTheSearchIsStillShown) {
  AddToAlbum(Assets::Read("photos/tutorial.png"));
  SkipTheSearch();
  for (const bool sparkles : {true, false}) {
    OpenViewFinder();
    Pick();
    Do("wait 1.5");
    const SceneObject* sparkle = Scenes::Find("PhotoToStampEffect");
    // A missing effect counts as no sparkles, just like an inactive one.
    EXPECT_EQ(sparkle && sparkle->IsActive(), sparkles)
        << GameState::GetCounterValue("ShowWimble") << " searches shown";
    Jellies::GuiManager().OnCloseButton();
    ExpectToBeBuilding();
    // Raised by hand from 3 to 4, since picks no longer count once three searches were shown.
    GameState::IncrementCounter("ShowWimble");
  }
}

// A world that opens with a photo to place reads it beside the game while the loading figure plays: what is read
// ahead is what the search would read itself, and it is taken only for that photo, once.
TEST_F(Photos, APhotoReadAheadIsReadAsTheSearchWouldReadIt) {
  using PhotoPlacement::ReadPhoto;
  const Image salt = MakeSaltImage();
  const auto photo = Texture::Load("photos/tutorial.png");
  const auto readAhead = [&] {
    int frames = 1;
    // Ahead is asked again after each frame until it reports that it is done. The limit turns a
    // reading that never ends into a failure.
    for (; !ReadPhoto::Ahead(photo, salt); ++frames) {
      ASSERT_LT(frames, 10);
      Do("frames 1");
    }
  };
  readAhead();
  // Asking for another photo also drops what was read, which is why the right photo gets nothing
  // on the next line.
  EXPECT_FALSE(ReadPhoto::TakeReadAhead(std::make_shared<Texture>(Image(4, 4))));
  EXPECT_FALSE(ReadPhoto::TakeReadAhead(photo)) << "a photo read ahead for nothing is given up";

  readAhead();
  std::optional<ReadPhoto> read = ReadPhoto::TakeReadAhead(photo);
  ASSERT_TRUE(read);
  EXPECT_FALSE(ReadPhoto::TakeReadAhead(photo));
  const Bytes file = photo->ReadPixels().EncodePng();
  // Pixels are compared, not file bytes, as equal pictures can be encoded differently.
  EXPECT_EQ(Image::Decode(read->file), Image::Decode(file));
  const std::optional<CompactEncodedAreaData> area = ReadAreaFromPhoto(file, salt);
  ASSERT_TRUE(area && read->area);
  Bytes expected(area->CalculateRequiredBufferSize());
  Bytes found(expected.size());
  ASSERT_TRUE(area->WriteBuffer(expected) && read->area->WriteBuffer(found));
  EXPECT_EQ(found, expected);
  ASSERT_TRUE(read->searched);
  const Image searched = TextureBlitter::PointResize(*Image::Decode(file), 512, 512);
  EXPECT_TRUE(std::ranges::equal(read->searched->Pixels(), searched.Pixels()));
}

TEST_F(Photos, TheStartScreenOffersTheTutorialPhoto) {
  LookAt({40.5f, 10.5f});
  GameState::SetHasShownTutorial();
  OpenScene("WorldSelect");
  Do("wait 2; tap @PhotoImportButton; until Game; wait 7; tap @PlaceButton; wait 1");
  // The door lands where the camera stood before the start screen, so the world must open with its
  // view kept.
  EXPECT_THAT(ObjectsNear(40, 10), Contains(JObjectType::Door));
  Do("tap @HomeButton");
  ExpectToBeBuilding();
}

}  // namespace
}  // namespace kelmo
