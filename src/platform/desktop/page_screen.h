/*
 * Loads an address, shows it as one scrollable sheet, and turns taps into new loads or a message
 * to the game. Navigate stops the running routine before it starts Load, so two loads never write
 * to `pictures_`, `page_` and `failed_` at once.
 */
#pragma once

#include "engine/text/phrases.h"
#include "platform/desktop/device_screen.h"
#include "platform/desktop/html_page.h"
#include "platform/native_bridge.h"

namespace kelmo {

// A web page, or one of the game's own, to scroll through and follow links in.
class PageScreen final : public DeviceScreen {
 public:
  PageScreen(std::string address, const NativeBridge::WebViewStyle& style, const std::string& language)
      : address_(std::move(address)), style_(style), phrases_(language) {}

  std::string_view Kind() const override { return "page"; }
  bool HasFailed() const { return failed_; }
  // Stays true while the pictures download, when the words may already be on show.
  bool IsLoading() const { return loading_.IsRunning(); }

 private:
  void OnWake() override;
  void OnTap(Vector2 point) override;
  void OnClosed() override;

  void Navigate(std::string address);
  Routine Load();
  Routine DownloadPictures();
  Routine ShowIfSafe(const std::string& html, bool& shown);
  static int SheetWidth();
  DrawnPage LayOut(const std::string& html);
  void Show(DrawnPage drawn);
  std::string Resolve(const std::string& link) const;

  std::string address_;
  NativeBridge::WebViewStyle style_;
  Phrases phrases_;
  HtmlPage::Pictures pictures_;
  // Empty while a new page is being fetched and drawn, and taps are ignored then.
  std::optional<DrawnPage> page_;  // Without its sheet, which is shown.
  MeshRenderer* sheet_ = nullptr;
  RoutineHandle loading_;
  bool failed_ = false;
};

}  // namespace kelmo
