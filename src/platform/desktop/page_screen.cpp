#include "platform/desktop/page_screen.h"

#include <fmt/format.h>

#include "engine/graphics/texture.h"
#include "engine/io/http.h"
#include "engine/io/log.h"
#include "engine/scene/scenes.h"
#include "platform/desktop/download.h"
#include "platform/desktop/rehearsal.h"

namespace kelmo {
namespace {

constexpr std::string_view kGameScheme = "vimokelmo://";
constexpr float kPageWidth = 10.8f;  // Clear of the close button.
constexpr float kFontSize = 0.27f;
constexpr size_t kMostPictures = 12;
constexpr int64_t kMostPicturePixels = 4 << 20;  // All of a page's pictures together.
// So many of a page's pictures are shown or named in the log one by one; any beyond them are named together.
constexpr size_t kMostNamedPictures = kMostPictures + 100;
constexpr std::string_view kOverTheShare = "the page has more pictures than it can show";
constexpr size_t kRoomForLinks = HtmlPage::kMostLinkAreas * sizeof(DrawnPage::LinkArea) + 4096;

std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char letter : text) escaped += letter == '<' ? "&lt;" : letter == '&' ? "&amp;" : std::string(1, letter);
  return escaped;
}

// The game's own pages say where this installation keeps things.
void FillInFolders(std::string& html) {
  const Folders& folders = Folders::Current();
  for (const auto& [mark, folder] :
       {std::pair<std::string_view, std::filesystem::path>{"{{data}}", folders.data}, {"{{album}}", folders.album}}) {
    if (const size_t at = html.find(mark); at != std::string::npos)
      html.replace(at, mark.size(), Escaped(folder.native()));
  }
}

}  // namespace

void PageScreen::OnWake() {
  Scenes::PostMessage(NativeBridge::kListener, style_.willAppearMessage);
  AddBackdrop(kPaper);
  if (style_.hasCloseButton) AddCloseButton();
  sheet_ = &Object().AddChild("Sheet", 5.f * kForward).Add<MeshRenderer>(nullptr, Material::Card());
  Navigate(address_);
}

void PageScreen::Navigate(std::string address) {
  address_ = std::move(address);
  StopAllRoutines();
  loading_ = StartRoutine(Load());
}

Routine PageScreen::Load() {
  std::optional<Bytes> file;
  co_await Download(address_, file);
  std::string html(file ? AsText(*file) : "");
  if (!IsWebAddress(address_)) FillInFolders(html);
  page_.reset();
  pictures_ = {};

  // The words at once, and again with the pictures when they have come.
  bool shown = false;
  if (file) co_await ShowIfSafe(html, shown);
  failed_ = !shown;
  if (failed_) Show(LayOut(fmt::format("<br><br><h2 style='text-align:center'>{}</h2>", phrases_["page-error"])));
  if (pictures_.inPageOrder.empty()) co_return;
  co_await DownloadPictures();
  co_await ShowIfSafe(html, shown);
}

// The first pictures of the page that fit in its share are shown, and each of the rest is named with the reason.
Routine PageScreen::DownloadPictures() {
  int64_t room = kMostPicturePixels;
  size_t shown = 0;
  for (const std::string& source : pictures_.inPageOrder | std::views::take(kMostNamedPictures)) {
    const std::string address = Resolve(source);
    if (shown == kMostPictures || room == 0) {
      NameLeftOut("A page's picture", address, kOverTheShare);
      continue;
    }
    std::optional<Image>& picture = pictures_.bySource[source];
    co_await DownloadImage(address, picture,
                           {.whose = "A page's picture", .mostPixels = room, .overTheRoom = kOverTheShare});
    if (picture) {
      room -= std::ssize(picture->Pixels());
      ++shown;
    }
  }
  if (const size_t named = pictures_.inPageOrder.size(); named > kMostNamedPictures)
    Log::Warning("{} more of the page's pictures are left out: {}", named - kMostNamedPictures, kOverTheShare);
}

// A few lines of HTML can ask for gigabytes or for years, and only laying them out can tell; even the game's own page
// for parents takes most of a frame to draw. So a page is laid out and drawn in a rehearsal, and the game only takes
// the sheet that comes of it, with its links.
Routine PageScreen::ShowIfSafe(const std::string& html, bool& shown) {
  std::optional<DrawnPage> drawn;
  {
    const size_t roomForSheet = static_cast<size_t>(SheetWidth()) * HtmlPage::kTallestPage * sizeof(Color32);
    Rehearsal rehearsal(roomForSheet + kRoomForLinks + 4 * html.size());
    co_await rehearsal.Run([&](std::span<uint8_t> room) { return LayOut(html).Pack(room); });
    if (rehearsal.Result()) drawn = DrawnPage::Unpack(*rehearsal.Result());
  }
  shown = drawn.has_value();
  if (!drawn) co_return;
  co_await NextFrame();  // A tall sheet takes a while to copy, and as long again to go to the GPU.
  for (const std::string& source : drawn->pictures) pictures_.Name(source);
  Show(*std::move(drawn));
}

int PageScreen::SheetWidth() { return RoundToInt(kPageWidth * PixelsPerUnit()) / 2 * 2; }

DrawnPage PageScreen::LayOut(const std::string& html) {
  DrawnPage drawn = HtmlPage(html, SheetWidth(), RoundToInt(kFontSize * PixelsPerUnit()), pictures_).Draw(kPaper);
  drawn.pictures = pictures_.inPageOrder;
  return drawn;
}

void PageScreen::Show(DrawnPage drawn) {
  const auto texture = std::make_shared<Texture>(std::move(drawn.sheet), TextureOptions{.premultiply = false});
  page_ = std::move(drawn);
  const Vector2 size = texture->Size() / PixelsPerUnit();

  auto quad = std::make_shared<Mesh>();
  quad->AddQuad(Rect::At({-size.x / 2, View().YMax() - size.y}, size));
  sheet_->SetMesh(std::move(quad));
  sheet_->OwnMaterial().SetMainTexture(texture);
  sheet_->Object().SetLocalPosition(5.f * kForward);
  MakeScrollable(sheet_->Object(), size.y - View().height);
}

std::string PageScreen::Resolve(const std::string& link) const {
  if (IsWebAddress(link)) return link;
  // Whatever a page from the web names is on the web, and never among the game's files; a page of the game's own
  // reaches the web only by a whole address.
  const bool isFromWeb = IsWebAddress(address_);
  const size_t host = address_.find("//");
  if (link.starts_with("//")) return isFromWeb ? address_.substr(0, host) + link : link;
  const std::string site = isFromWeb ? address_.substr(0, address_.find('/', host + 2)) : "";
  if (link.starts_with('/')) return site + link;
  const size_t folderEnd = address_.rfind('/', address_.find('?'));
  return address_.substr(0, folderEnd == std::string::npos ? 0 : std::max(folderEnd, site.size())) + "/" + link;
}

void PageScreen::OnTap(Vector2 point) {
  if (!page_) return;
  const Rect area = sheet_->WorldBounds().ToRect();
  const Vector2 pixel = Vector2(point.x - area.x, area.YMax() - point.y) * PixelsPerUnit();
  const std::optional<std::string> link = page_->LinkAt(FloorToInt(pixel.x), FloorToInt(pixel.y));
  if (!link || link->starts_with('#')) return;
  if (!link->starts_with(kGameScheme)) return Navigate(Resolve(*link));
  if (!style_.reportsGameLinks) return;
  Scenes::PostMessage(NativeBridge::kListener, "OnWebViewCustomLink", *link);
  Close();
}

void PageScreen::OnClosed() {
  Scenes::PostMessage(NativeBridge::kListener, style_.didDisappearMessage, failed_ ? "error" : "");
}

}  // namespace kelmo
