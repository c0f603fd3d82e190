// Putting files on the disk: the file-copy block (COPYFILE( n ) ... ENDCOPYFILE() with its
// window and entry lines), single copies (COPYFILE( src, dst, ... )), UNCOMPRESS(, APPENDFILE(
// and the gauge commands UPDATEGAUGE( and SETGAUGETEXT(.

#include <memory>

#include "scrx16/actions/actions.h"
#include "scrx16/actions/copy_engine.h"
#include "scrx16/actions/copy_window.h"
#include "setupsupport/file_object.h"
#include "setupsupport/files.h"
#include "w16/core/files.h"

namespace scrx16 {
namespace {

// The open file-copy block: its window, and the stop flag its Cancel sets.
struct CopyBlock : RunState {
  std::unique_ptr<CopyWindow> window;
  bool stop = false;

  bool open() const { return window && window->isCreated(); }
  void end() {
    if (window) window->destroy();
    window.reset();
  }
};

// The first argument alone, closed by ")", makes COPYFILE( open a block.
bool opensBlock(const Interpreter& run) {
  return run.context.tokenAt(run.context.argIndex + 1) == ')';
}

// COPYFILE( n ): opens the file-copy window (or changes its caption from CAPTION) with a gauge
// of total n; n = 1 counts the bytes of each file, any other n the files.
Code openBlock(Interpreter& run) {
  if (Code code = run.CheckArguments("n")) return code;
  std::int32_t total = 0;
  if (Code code = run.TakeNumbers(0, total)) return code;
  run.host.setWaitCursor(false);
  CopyBlock& block = run.state<CopyBlock>();
  if (!block.open()) {
    block.window = std::make_unique<CopyWindow>(run, [&run, &block] {
      block.stop = true;
      run.RequestGotoExit();
    });
    block.window->open();
  }
  block.window->begin(run.GetVariable("CAPTION"), total);
  return kOk;
}

// COPYFILE( src , dst [, expand [, append [, move]]] ) and, inside a block, the entry line
// src , dst , text [, expand [, append [, move]]]: every normal file matching src to dst (a
// directory when it has no "."). ERROR = 0; a failure returns its error id.
Code copyFiles(Interpreter& run, bool entryLine) {
  if (Code code = run.CheckArguments(entryLine ? "sss|NNN" : "ss|NNN")) return code;
  const std::string source = run.TakeString(0);
  std::string target = run.TakeString(1);
  const std::string text = entryLine ? run.TakeString(2) : std::string();
  const std::size_t first = entryLine ? 3 : 2;
  CopyOptions options;
  for (std::size_t k = first; k < first + 3 && run.HasArgument(k); ++k) {
    const bool value = run.TakeNumber(k) != 0;
    if (k == first) options.expand = value;
    if (k == first + 1) options.append = value;
    if (k == first + 2) options.move = value;
  }
  std::string directory = setupsupport::DirectoryPart(source);
  if (directory.empty()) directory = setupsupport::AppendBackslash(setupsupport::GetCurrentDir());
  CopyBlock& block = run.state<CopyBlock>();
  CopyWindow* window = block.open() ? block.window.get() : nullptr;
  if (entryLine && window) window->showText(text);
  if (target.find('.') == std::string::npos) target = setupsupport::AppendBackslash(target);

  block.stop = false;
  CopyEngine engine(run.host, window, block.stop);
  const int code = engine.BlockCopy(source, directory, target, options);
  if (code != kCopyDone) return CopyErrorId(code);
  return run.SetNumber("ERROR", 0);
}

Code HandleCopyFile(Interpreter& run) {
  return opensBlock(run) ? openBlock(run) : copyFiles(run, false);
}

Code HandleCopyEntry(Interpreter& run) { return copyFiles(run, true); }

// ENDCOPYFILE() (and a blank line): closes the file-copy window; the wait cursor comes back.
Code HandleEndCopyFile(Interpreter& run) {
  run.state<CopyBlock>().end();
  run.host.setWaitCursor(true);
  return kOk;
}

// UNCOMPRESS( src , dst [, delete] ): one file expanded (or copied when it is not compressed),
// without a window; src is deleted afterwards when asked. A failure returns its error id.
Code HandleUncompress(Interpreter& run) {
  if (Code code = run.CheckArguments("ss|N")) return code;
  const std::string source = run.TakeString(0);
  const std::string target = run.TakeString(1);
  const bool remove = run.HasArgument(2) && run.TakeNumber(2) != 0;
  const bool neverStopped = false;
  CopyEngine engine(run.host, nullptr, neverStopped);
  const int code = engine.FCopyFile(source, target, true, false);
  if (code != kCopyDone) return CopyErrorId(code);
  if (remove) w16::_unlink(source);
  return kOk;
}

// APPENDFILE( line , file ): adds the line at the end of a text file unless the file holds it
// already (compared exactly); a missing file is made with that line.
Code HandleAppendFile(Interpreter& run) {
  constexpr std::size_t kComparedLength = 335;
  if (Code code = run.CheckArguments("ss")) return code;
  const std::string line = run.TakeString(0);
  const std::string path = run.TakeString(1);
  setupsupport::FileObject file;
  if (!setupsupport::FileExists(path)) {
    if (!file.Create(path, w16::OF_READWRITE)) return kErrCreateTargetFailed;
    file.WriteLine(line);
    return kOk;
  }
  if (!file.Open(path, w16::OF_READWRITE)) return kErrSourceNotFound;
  while (const auto existing = file.ReadLine(kComparedLength))
    if (*existing == line) return kOk;
  file.WriteLine(line);
  return kOk;
}

// UPDATEGAUGE( n ): moves the copy window's gauge by n (a variable that is no number moves it
// by 0).
Code HandleUpdateGauge(Interpreter& run) {
  if (Code code = run.CheckArguments("n")) return code;
  const std::int32_t step = run.TakeNumber(0);
  CopyBlock& block = run.state<CopyBlock>();
  if (block.open()) block.window->gauge().SetPosition(block.window->gauge().position() + step);
  return kOk;
}

// SETGAUGETEXT( text , source , target ): the three texts of the copy window.
Code HandleSetGaugeText(Interpreter& run) {
  if (Code code = run.CheckArguments("sss")) return code;
  const std::string text = run.TakeString(0);
  const std::string source = run.TakeString(1);
  const std::string target = run.TakeString(2);
  CopyBlock& block = run.state<CopyBlock>();
  if (!block.open()) return kOk;
  block.window->showText(text);
  block.window->showFiles(source, target);
  return kOk;
}

}  // namespace

void InstallCopyCommands(Interpreter& run) {
  InstallCommands(run, {{kw::COPYFILE, HandleCopyFile},
                        {kw::ENDCOPYFILE, HandleEndCopyFile},
                        {kw::UNCOMPRESS, HandleUncompress},
                        {kw::APPENDFILE, HandleAppendFile},
                        {kw::UPDATEGAUGE, HandleUpdateGauge},
                        {kw::SETGAUGETEXT, HandleSetGaugeText}});
  run.copyEntryHandler = HandleCopyEntry;
  run.fileCopyBlockOpen = [&run] { return run.state<CopyBlock>().open(); };
  run.addModalHooks(
      [&run] {
        CopyBlock& block = run.state<CopyBlock>();
        if (block.open()) block.window->enable(false);
      },
      [&run] {
        CopyBlock& block = run.state<CopyBlock>();
        if (!block.open()) return;
        block.window->enable(true);
        block.window->setFocus();
      });
  run.setTidyHook(TidyStep::FileCopyBlock, [&run] { run.state<CopyBlock>().end(); });
}

}  // namespace scrx16
