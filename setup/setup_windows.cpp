// The installer's three windows: the full-screen branded backdrop, the parameters dialog and the
// progress window, with their handlers.
#include <cstdio>

#include "ascii_text.h"
#include "dialogs.h"
#include "folders.h"
#include "setup_form.h"
#include "system_folders.h"
#include "win_path.h"
#include "zip_reader.h"

namespace tessetup {

namespace {

// Pixel heights become points at 96 dots per inch, and the integer division rounds down: 21 pixels
// give 15 points, 13 give 9 and 11 give 8.
TFont arial(int pixels, bool bold, bool italic, TColor color) {
  TFont f;
  f.Name = "Arial";
  f.Size = pixels * 72 / 96;
  f.Bold = bold;
  f.Italic = italic;
  f.Color = color;
  return f;
}

TLabel* label(TForm* form, const char* name, Bounds b, const TFont& font, bool wrap_centre = false) {
  auto* l = new TLabel(form, name, b);
  l->SetFont(font);
  l->Transparent = true;
  if (wrap_centre) l->SetAlignment(taCenter);
  return l;
}

// The built-in logo, until the settings name one: tiles in two shades of gold with a light seam.
void draw_builtin_logo(TBitmap& bmp) {
  bmp.SetSize(64, 64);
  RgbImage& img = bmp.Image();
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      uint8_t* p = img.at(x, y);
      // A seam runs along each 16th column and row. Column and row 63 are added because the next
      // grid line, 64, lies outside the picture, and the right and bottom edges would stay open.
      const bool seam = x % 16 == 0 || y % 16 == 0 || x == 63 || y == 63;
      // Tiles alternate like a chessboard: pixel (20, 5) is in tile (1, 0), whose sum is odd, so
      // it is dark.
      const bool dark = (x / 16 + y / 16) % 2 == 1;
      p[0] = seam ? 250 : dark ? 170 : 230;
      p[1] = seam ? 245 : dark ? 120 : 190;
      p[2] = seam ? 230 : dark ? 20 : 60;
    }
}

// Nearest-pixel scaling into the picture's box (the stretched look).
void stretch_into(TBitmap& bmp, const RgbImage& source, int w, int h) {
  bmp.SetSize(w, h);
  RgbImage& img = bmp.Image();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Multiplying before dividing keeps the ratio in whole numbers: from a source 128 wide to a
      // box 64 wide, x = 63 reads column 126. As x stays below w, the column stays below the
      // source's width.
      const uint8_t* s = source.at(x * source.width / w, y * source.height / h);
      uint8_t* d = img.at(x, y);
      d[0] = s[0], d[1] = s[1], d[2] = s[2];
    }
}

}  // namespace

// What a Linux user reads and types: "C:\home\ann" is shown as "/home/ann".
std::string shown_path(const std::string& path) {
  if (path.size() >= 3 && ascii_upper(path[0]) == 'C' && path[1] == ':' && path[2] == '\\') {
    // The cut drops the drive but keeps the backslash after it, which becomes the leading slash;
    // "C:\" alone gives "/". Paths on other drives come back unchanged.
    std::string r = path.substr(2);
    for (char& c : r)
      if (c == '\\') c = '/';
    return r;
  }
  return path;
}

namespace {

// A label shows its accelerator marks as the window system cannot: "&Dossier" reads "Dossier".
std::string without_accelerator(const std::string& caption) {
  std::string r;
  for (size_t i = 0; i < caption.size(); ++i) {
    // Skipping the mark and then copying the next character whatever it is makes "R&&D" read
    // "R&D". A mark at the very end has nothing to underline and is kept.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    r += caption[i];
  }
  return r;
}

}  // namespace

void set_label_caption(TLabel* label, const std::string& caption) { label->SetCaption(without_accelerator(caption)); }

// ---- TForm1: the backdrop ----

void build_main_window(TForm1& f) {
  f.Borderless = true;
  f.SetColor(clNavy);
  f.Image1 = new TImage(&f, "Image1", {12, 14, 64, 64});
  f.Image1->Stretch = true;
  draw_builtin_logo(f.Image1->Picture);
  // The grey label has the size of the yellow one but lies two pixels further right and down, so
  // the same text in both reads as a title with a shadow.
  f.Titre2 = label(&f, "Titre2", {86, 16, 440, 30}, arial(21, true, true, clGray));
  f.Titre1 = label(&f, "Titre1", {84, 14, 440, 30}, arial(21, true, true, clYellow));
  f.Comm1 = label(&f, "Comm1", {84, 50, 425, 117}, arial(13, true, false, clWhite));
  f.Comm2 = label(&f, "Comm2", {28, 336, 477, 43}, arial(11, true, false, clWhite), true);
  f.Cp = label(&f, "Cp", {28, 308, 477, 21}, arial(13, true, false, clWhite), true);
  // The handler holds a reference to the form, so the form must outlive it.
  f.OnPaint = [&f](TObject*) { f.FormPaint(); };
}

// Stretches the backdrop over the whole screen. The client size has to be set before FormResize,
// which places the labels from it.
void TForm1::FormShow() {
  SetBounds({0, 0, Width(), Height()});
  SetClientSize(Application->ScreenWidth(), Application->ScreenHeight());
  FormResize();
  SetCursor(crDefault);
}

// Fits the labels to the window: 112 is the left edge of 84 plus a right margin of 28, and 56 is
// 28 on both sides. Comm2 and Cp hang from the bottom edge, so at 1024 by 768 they start at 708
// and 678.
void TForm1::FormResize() {
  Comm1->SetBounds({Comm1->Left(), Comm1->Top(), ClientWidth() - 112, Comm1->Height()});
  Comm2->SetBounds({Comm2->Left(), ClientHeight() - 60, ClientWidth() - 56, Comm2->Height()});
  Cp->SetBounds({Cp->Left(), ClientHeight() - 90, ClientWidth() - 56, Cp->Height()});
}

void TForm1::FormPaint() {
  TCanvas& c = Canvas();
  c.Brush.Color = background_color;
  c.Brush.Style = bsSolid;
  c.FillRect(0, 0, ClientWidth(), ClientHeight());
  if (!gradient) return;
  // The 256 bands cover 512 pixels at a height of 2 and 768 at a height of 3. Below them the plain
  // background filled in above remains.
  const int h = ClientHeight() > 512 ? 3 : 2;
  for (int i = 0; i <= 255; ++i) {
    // The band factors are set from comparisons in load_branding, so a colour channel either
    // climbs from 0 to 255 down the window or stays at 0.
    c.Brush.Color = RGB(i * band_red, i * band_green, i * band_blue);
    c.FillRect(0, i * h, ClientWidth(), i * h + h);
    if (i * h + h > ClientHeight()) break;
  }
}

// Applies the settings to the backdrop that build_main_window made, then puts it on screen. It
// needs Image1 and the labels to exist already.
void TForm1::load_branding() {
  if (!app.logo_file.empty()) {
    {
      // The inner block ends the reader's life before the extracted logo is loaded and deleted.
      // When the archive has no such entry nothing is extracted here.
      TZipFile reader(args.size() > 1 ? args[1] : "");
      reader.start_offset = 65536;
      reader.default_dest_dir = installer_dir;
      reader.scan_local_headers();
      if (const int i = reader.index_of(app.logo_file); i >= 0) reader.extract_entry(i);
    }
    const std::string logo = installer_dir + safe_file_name(app.logo_file);
    if (file_exists(logo)) {
      TBitmap loaded;
      // A picture that cannot be loaded leaves the built-in logo in place. The extracted file is
      // deleted in both cases, as it is needed only for this step.
      if (loaded.LoadFromFile(native_path(logo))) stretch_into(Image1->Picture, loaded.Image(), 64, 64);
      std::remove(native_path(logo).c_str());
    }
  }
  background_color = TColor(app.colors);
  SetColor(background_color);
  gradient = app.grad_color;
  // Eight hexadecimal digits and the closing zero.
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", uint32_t(app.colors));
  const std::string hex = digits;
  // A TColor holds blue, green and red from high to low, so the text reads 00BBGGRR. With 00800000
  // only band_blue is set, and the gradient runs from black to blue.
  band_blue = hex.substr(2, 2) != "00";
  band_green = hex.substr(4, 2) != "00";
  band_red = hex.substr(6, 2) != "00";
  TFont title = Titre1->Font();
  title.Color = TColor(app.title_color);
  Titre1->SetFont(title);
  for (TLabel* l : {Cp, Comm1, Comm2}) {
    TFont font = l->Font();
    font.Color = TColor(app.copyright_color);
    l->SetFont(font);
  }
  Show();
  FormShow();
  FormPaint();
  Application->ProcessMessages();
}

// ---- TParamDlg ----

TParamDlg::TParamDlg() : TForm("ParamDlg", "Paramètres d'installation", 364, 261) {
  Centered = true;
  Label1 = new TLabel(this, "Label1", {8, 10, 345, 16});
  Edit1 = new TEdit(this, "Edit1", {8, 28, 345, 22});
  BtnBrowse = new TButton(this, "BtnBrowse", {276, 54, 75, 25});
  Label2 = new TLabel(this, "Label2", {8, 80, 233, 16});
  Edit2 = new TEdit(this, "Edit2", {8, 98, 233, 22});
  ListBox1 = new TListBox(this, "ListBox1", {8, 122, 233, 97});
  Bevel1 = new TPanel(this, "Bevel1", {4, 224, 356, 2});
  Bevel1->BevelOuter = bvLowered;
  OKBtn = new TButton(this, "OKBtn", {199, 232, 75, 25});
  OKBtn->ModalResult = mrOk;
  OKBtn->Default = true;
  CancelBtn = new TButton(this, "CancelBtn", {279, 232, 75, 25});
  CancelBtn->ModalResult = mrCancel;
  CancelBtn->Cancel = true;
  for (TLabel* l : {Label1, Label2}) l->SetColor(clBtnFace);
  // The handlers capture this dialog by pointer and are called only through its own controls and
  // events.
  OnActivate = [this](TObject* s) { FormShow(s); };
  ListBox1->OnClick = [this](TObject* s) { ListBox1Click(s); };
  OKBtn->OnClick = [this](TObject* s) { OKBtnClick(s); };
  BtnBrowse->OnClick = [this](TObject* s) { BtnBrowseClick(s); };
}

void TParamDlg::FormShow(TObject*) { SetCursor(crDefault); }

void TParamDlg::ListBox1Click(TObject*) {
  // The index is negative while nothing is selected, and the edit box then keeps its text.
  if (ListBox1->ItemIndex() >= 0) Edit2->SetText(ListBox1->Items[ListBox1->ItemIndex()]);
}

// Checks the destination when OK is pressed. Returning without a refusal leaves the button's mrOk
// in force, so the dialog closes with the text in Edit1.
void TParamDlg::OKBtnClick(TObject*) {
  // Explains the refusal, puts the proposed folder back and clears the modal result, without which
  // the dialog would close on the bad text.
  const auto refuse = [this](const std::string& key, const std::string& drive) {
    const std::string text = install_message(*settings, key);
    show_message(drive.empty() ? text : format_message(text, drive), title_text(*settings, "Warning"), BoxButtons::ok,
                 BoxIcon::warning);
    Edit1->SetText(proposed_dest);
    ModalResult = mrNone;
  };
  std::string text = Edit1->Text();
  // The tests below read the first character, so empty text must be refused first.
  if (text.empty()) return refuse("NoDest", "");
  // "~/jeux" becomes the home folder followed by "/jeux". A form such as "~ann" is not expanded
  // and falls to the next test, which refuses it.
  if (text == "~" || text.rfind("~/", 0) == 0) Edit1->SetText(text = home_folder() + text.substr(1));
  // A relative folder is no destination; a Linux path lies on drive C, the root of the file system.
  if (text[0] != '/' && !(text.size() >= 2 && text[1] == ':')) return refuse("NoDest", "");
  const char letter = text[0] == '/' ? 'C' : ascii_upper(text[0]);
  // A character outside A to Z has no drive, so it gets an empty root and the same refusal as a
  // drive that is not there.
  const std::string root = letter >= 'A' && letter <= 'Z' ? drive_root(letter) : "";
  if (root.empty() || !directory_exists(root)) return refuse("DriveError", std::string(1, letter) + ":");
}

void TParamDlg::BtnBrowseClick(TObject*) {
  std::string existing = Edit1->Text(), tail;
  // Moves trailing parts that do not exist yet into tail, so the folder dialog can open on a real
  // folder. With only "/home/ann" present, "/home/ann/jeux/tess" leaves "/jeux/tess" in tail, and
  // choosing "/opt" then gives "/opt/jeux/tess".
  while (!existing.empty() && !directory_exists(existing)) {
    const size_t cut = existing.find_last_of("\\/:");
    if (cut == std::string::npos) {
      // No separator is left to cut at, so the remaining text joins the tail and the dialog gets
      // no starting folder.
      tail = existing + tail;
      existing.clear();
      break;
    }
    tail = existing.substr(cut) + tail;
    existing.erase(cut);
  }
  // A single "/" is kept, since removing it would lose the root.
  if (existing.size() > 1 && (existing.back() == '\\' || existing.back() == '/')) existing.pop_back();
  std::string folder = existing.empty() ? "" : native_path(existing);
  if (!SelectDirectory(Label1->Caption(), folder)) return;
  std::string chosen = shown_path(windows_path(folder));
  if (!(tail.empty() || tail == "\\" || tail == "/")) {
    // Both sides may bring a separator: "/" and "/jeux" must join as "/jeux", not "//jeux".
    if (!chosen.empty() && (chosen.back() == '/' || chosen.back() == '\\') && (tail[0] == '/' || tail[0] == '\\'))
      chosen.pop_back();
    chosen += tail;
  }
  Edit1->SetText(chosen);
}

// ---- TProgForm ----

TProgForm::TProgForm() : TForm("ProgForm", "Un instant...", 353, 98) {
  Centered = true;
  // Keeps the progress visible above the full-screen backdrop.
  StayOnTop = true;
  Label1 = new TLabel(this, "Label1", {20, 10, 313, 51});
  Label1->SetAlignment(taCenter);
  ProgressBar1 = new TProgressBar(this, "ProgressBar1", {20, 70, 313, 16});
}

// Lets pending drawing happen in the middle of a long step. Without a widget there is nothing to
// draw, so the call does nothing.
void TProgForm::Repaint() {
  if (Widget()) Application->ProcessMessages();
}

}  // namespace tessetup
