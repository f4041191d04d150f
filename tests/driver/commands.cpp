/*
 * Turns a line of text into calls on the Driver and a JSON answer. Execute takes the first word,
 * looks it up in kCommands and lets the command read its arguments, which yields an Action; that
 * runs once the line has turned out to hold nothing more. A std::runtime_error on the way becomes
 * an answer with ok set to false, so the caller can send the next line. An AssetError goes on to
 * the caller.
 */
#include <nlohmann/json.hpp>

#include <sstream>

#include "driver/driver.h"
#include "engine/io/network.h"
#include "engine/scene/scenes.h"

namespace kelmo {
namespace {

using Json = nlohmann::ordered_json;

// The rest of a command's line.
class Arguments {
 public:
  explicit Arguments(const std::string& line) : stream_(line) {}

  // A # starts a remark just where a word could begin: "frames 5 # note" ends after the 5, but
  // "a#b" is one word.
  bool AtEnd() { return (stream_ >> std::ws).peek() == EOF || stream_.peek() == '#'; }

  std::string Word() {
    std::string word;
    if (AtEnd() || !(stream_ >> word)) throw std::runtime_error("an argument is missing");
    return word;
  }

  template <class T = int>
  T Number(T least = 0) {
    constexpr T kMost = 10'000'000;
    const std::string word = Word();
    std::istringstream digits(word);
    T number{};
    // eof holds only if the whole word was used up: "12x" and, for an int, "1.5" are refused.
    // Numbers too large for T fail in the extraction.
    if (digits >> number && digits.eof() && number >= least && number <= kMost) return number;
    throw std::runtime_error(fmt::format("\"{}\" is not a number from {} to {}", word, least, kMost));
  }

  int FramesOr(int fallback) { return AtEnd() ? fallback : Number(1); }

  // The place is looked up while the line is read, so a drag needs its target on screen before the
  // finger goes down.
  Vector2 Point() { return Driver::Point(Word()); }

  // Answers whether it is the first of the two.
  bool Either(std::string_view first, std::string_view second) {
    const std::string word = Word();
    if (word != first && word != second) throw std::runtime_error(fmt::format("expected {} or {}", first, second));
    return word == first;
  }

  // One or more, pressed together.
  std::vector<Key> Keys() {
    static constexpr std::pair<std::string_view, Key> kNames[]{
        {"escape", Key::Escape}, {"menu", Key::Menu}, {"f4", Key::F4}, {"f9", Key::F9}};
    std::vector<Key> keys;
    do {
      const std::string word = Word();
      const auto* named = std::ranges::find(kNames, word, &std::pair<std::string_view, Key>::first);
      if (named == std::end(kNames)) throw std::runtime_error(fmt::format("there is no key \"{}\"", word));
      keys.push_back(named->second);
    } while (!AtEnd());
    return keys;
  }

  // Takes a # along as text and may come back empty. It leaves nothing to read, so it has to be a
  // command's last argument.
  std::string Rest() {
    std::string rest;
    std::getline(stream_ >> std::ws, rest);
    return rest;
  }

  void ExpectEnd() {
    if (!AtEnd()) throw std::runtime_error(fmt::format("\"{}\" is one argument too many", Word()));
  }

 private:
  std::istringstream stream_;
};

template <class T>
Json OrNull(const std::optional<T>& value) {
  // An empty value is written as null, so the field is still there.
  return value ? Json(*value) : Json();
}

Json ToJson(const GameReport& report) {
  Json characters = Json::array();
  for (const auto& [id, x, y, state] : report.characters) {
    characters.push_back({{"id", id}, {"x", x}, {"y", y}, {"state", state}});
  }
  Json events = Json::array();
  for (const auto& [name, properties] : report.events) {
    // The properties are JSON text already; parsing them nests them as a value instead of a quoted
    // string. No text at all gives an empty object.
    events.push_back({{"name", name}, {"properties", properties.empty() ? Json::object() : Json::parse(properties)}});
  }
  const auto& camera = report.camera;
  const auto& music = report.music;
  return {{"scene", report.scene},
          {"frame", report.frame},
          {"world", OrNull(report.world)},
          {"realm", OrNull(report.realm)},
          {"mode", OrNull(report.mode)},
          {"camera", camera ? Json{{"x", camera->x}, {"y", camera->y}, {"halfWidth", camera->halfWidth}} : Json()},
          {"characters", characters},
          {"cover", OrNull(report.cover)},
          {"gate", OrNull(report.gate)},
          {"movie", OrNull(report.movie)},
          {"masterVolume", report.masterVolume},
          {"music",
           music ? Json{{"track", music->track}, {"volume", music->volume}, {"position", music->position}} : Json()},
          {"sounds", report.sounds},
          {"events", events},
          {"log", report.log}};
}

// A command reads its arguments and gives back its action, so that nothing is done for a line that is wrong.
using Action = std::function<void(Driver&, Json& answer)>;
using Command = Action (*)(Arguments&);

// Captures are evaluated in the order they are written.
const std::map<std::string_view, Command> kCommands{
    {"frames", [](Arguments& in) -> Action { return [n = in.Number()](Driver& game, Json&) { game.Frames(n); }; }},
    {"wait",
     [](Arguments& in) -> Action {
       return [n = RoundToInt(in.Number<float>() / Time::kFrameStep)](Driver& game, Json&) { game.Frames(n); };
     }},
    {"until", [](Arguments& in) -> Action { return [scene = in.Word()](Driver& game, Json&) { game.Until(scene); }; }},
    {"down",
     [](Arguments& in) -> Action {
       return [finger = in.Number(), at = in.Point()](Driver& game, Json&) { game.Down(finger, at); };
     }},
    {"up", [](Arguments& in) -> Action { return [finger = in.Number()](Driver& game, Json&) { game.Up(finger); }; }},
    {"move",
     [](Arguments& in) -> Action {
       return [finger = in.Number(), to = in.Point(), n = in.FramesOr(1)](Driver& game, Json&) {
         game.Move(finger, to, n);
       };
     }},
    {"tap", [](Arguments& in) -> Action { return [at = in.Point()](Driver& game, Json&) { game.Tap(at); }; }},
    {"drag",
     [](Arguments& in) -> Action {
       return
           [from = in.Point(), to = in.Point(), n = in.FramesOr(30)](Driver& game, Json&) { game.Drag(from, to, n); };
     }},
    {"key", [](Arguments& in) -> Action { return [keys = in.Keys()](Driver& game, Json&) { game.PressKeys(keys); }; }},
    {"pause", [](Arguments&) -> Action { return [](Driver& game, Json&) { game.SetPaused(true); }; }},
    {"resume", [](Arguments&) -> Action { return [](Driver& game, Json&) { game.SetPaused(false); }; }},
    {"message",
     [](Arguments& in) -> Action {
       return [object = in.Word(), method = in.Word(), text = in.Rest()](Driver&, Json&) {
         Scenes::PostMessage(object, method, text);
       };
     }},
    {"network",
     [](Arguments& in) -> Action {
       return [none = in.Either("none", "local")](Driver&, Json&) {
         Network::SetReachability(none ? Network::Reachability::None : Network::Reachability::Local);
       };
     }},
    {"shot",
     [](Arguments& in) -> Action {
       return [file = in.Word()](Driver& game, Json&) {
         if (!ReplaceFile(file, game.Shot().EncodePng())) throw std::runtime_error(file + " cannot be written");
       };
     }},
    {"find",
     [](Arguments& in) -> Action {
       return [name = in.Word()](Driver&, Json& answer) {
         // The list is made before the search, so a name that is not found gives an empty list and
         // no error.
         Json& at = answer["at"] = Json::array();
         for (const Vector2& point : Driver::Find(name)) {
           // Points have y going up, while the answer counts down from the top as px: does, so it
           // can be given back in a px: argument. On a screen 720 high, 700 becomes 20.
           at.push_back({RoundToInt(point.x), Screen::Height() - RoundToInt(point.y)});
         }
       };
     }},
    {"state",
     [](Arguments&) -> Action { return [](Driver& game, Json& answer) { answer.update(ToJson(game.State())); }; }},
};

}  // namespace

Driver::Answer Driver::Execute(const std::string& line) {
  Arguments arguments(line);
  // A blank line or a mere remark succeeds with empty text instead of JSON.
  if (arguments.AtEnd()) return {true, ""};

  Json answer{{"ok", true}};
  try {
    const std::string name = arguments.Word();
    const auto command = kCommands.find(name);
    if (command == kCommands.end()) throw std::runtime_error(fmt::format("there is no command \"{}\"", name));
    const Action action = command->second(arguments);
    // This has to stand before the action: with a word too many, nothing may have happened in the
    // game yet.
    arguments.ExpectEnd();
    action(*this, answer);
    if (HasQuit()) answer["quit"] = true;
  } catch (const AssetError&) {
    throw;
  } catch (const std::runtime_error& error) {
    // The whole answer is replaced, along with what the action had already put in.
    answer = {{"ok", false}, {"error", error.what()}};
  }
  // An indent of -1 keeps the answer on one line. An error may quote the caller's line, and with
  // replace, bytes that are not UTF-8 are swapped for a marker instead of making dump throw.
  return {answer["ok"], answer.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

}  // namespace kelmo
