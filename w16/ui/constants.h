/*
 * Gives names to the style bits, codes and results that the windowing code and its callers
 * exchange as plain numbers. Window styles fill the upper 16 bits of a style word and
 * class-specific styles the lower 16, so one 32-bit value carries both. The lower bits mean
 * different things for each control class, so code must check the class before it tests them.
 * Independent flags are tested with a bitwise and; kinds are numbers packed into a few bits and
 * must be masked, then compared for equality.
 */
#pragma once
// The numeric vocabulary of the windowing model: window, control and dialog styles, notification
// codes, scroll codes, message-box styles and results. The values are those of the Windows 3.1
// interface, because templates, scripts and program data carry them as numbers.

#include <cstdint>

namespace w16 {

// Window styles.
inline constexpr std::uint32_t WS_OVERLAPPED = 0x00000000;
inline constexpr std::uint32_t WS_TABSTOP = 0x00010000;
// Marks the first control of a group. Control::uncheckGroupSiblings finds the limits of a radio
// group by it, so a missing bit merges two groups.
inline constexpr std::uint32_t WS_GROUP = 0x00020000;
// The same bits as WS_TABSTOP and WS_GROUP, read for top-level windows only.
inline constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000;
inline constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;
inline constexpr std::uint32_t WS_THICKFRAME = 0x00040000;
inline constexpr std::uint32_t WS_SYSMENU = 0x00080000;
inline constexpr std::uint32_t WS_HSCROLL = 0x00100000;
inline constexpr std::uint32_t WS_VSCROLL = 0x00200000;
inline constexpr std::uint32_t WS_DLGFRAME = 0x00400000;
inline constexpr std::uint32_t WS_BORDER = 0x00800000;
// Equals WS_BORDER | WS_DLGFRAME (0x00800000 + 0x00400000), so a nonzero result of style &
// WS_CAPTION may mean only a border; compare the result with WS_CAPTION.
inline constexpr std::uint32_t WS_CAPTION = 0x00C00000;
inline constexpr std::uint32_t WS_MAXIMIZE = 0x01000000;
inline constexpr std::uint32_t WS_CLIPCHILDREN = 0x02000000;
inline constexpr std::uint32_t WS_CLIPSIBLINGS = 0x04000000;
inline constexpr std::uint32_t WS_DISABLED = 0x08000000;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
inline constexpr std::uint32_t WS_MINIMIZE = 0x20000000;
inline constexpr std::uint32_t WS_CHILD = 0x40000000;
// The top bit of the word: styles must stay unsigned 32-bit values, or this one turns negative in
// a signed int.
inline constexpr std::uint32_t WS_POPUP = 0x80000000;

// Dialog styles.
inline constexpr std::uint32_t DS_ABSALIGN = 0x01;
inline constexpr std::uint32_t DS_SYSMODAL = 0x02;
inline constexpr std::uint32_t DS_LOCALEDIT = 0x20;
inline constexpr std::uint32_t DS_SETFONT = 0x40;
inline constexpr std::uint32_t DS_MODALFRAME = 0x80;
inline constexpr std::uint32_t DS_NOIDLEMSG = 0x100;
inline constexpr std::uint32_t DS_CENTER = 0x800;  // centred over the owner (or the screen)

// Static control styles (the low four bits are the kind).
inline constexpr std::uint32_t SS_LEFT = 0x00;
inline constexpr std::uint32_t SS_CENTER = 0x01;
inline constexpr std::uint32_t SS_RIGHT = 0x02;
inline constexpr std::uint32_t SS_ICON = 0x03;
inline constexpr std::uint32_t SS_BLACKRECT = 0x04;
inline constexpr std::uint32_t SS_GRAYRECT = 0x05;
inline constexpr std::uint32_t SS_WHITERECT = 0x06;
inline constexpr std::uint32_t SS_BLACKFRAME = 0x07;
inline constexpr std::uint32_t SS_GRAYFRAME = 0x08;
inline constexpr std::uint32_t SS_WHITEFRAME = 0x09;
inline constexpr std::uint32_t SS_SIMPLE = 0x0B;
inline constexpr std::uint32_t SS_LEFTNOWORDWRAP = 0x0C;
// Lies outside SS_TYPEMASK, so it combines with any kind. Control::mnemonic gives no mnemonic for
// a static that has it.
inline constexpr std::uint32_t SS_NOPREFIX = 0x80;
// Kinds are not flags: SS_ICON (3) has the bits of both SS_CENTER (1) and SS_RIGHT (2), so only a
// comparison after this mask tells them apart.
inline constexpr std::uint32_t SS_TYPEMASK = 0x0F;

// Button styles (the low four bits are the kind).
inline constexpr std::uint32_t BS_PUSHBUTTON = 0x00;
inline constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x01;
inline constexpr std::uint32_t BS_CHECKBOX = 0x02;
inline constexpr std::uint32_t BS_AUTOCHECKBOX = 0x03;
inline constexpr std::uint32_t BS_RADIOBUTTON = 0x04;
inline constexpr std::uint32_t BS_3STATE = 0x05;
inline constexpr std::uint32_t BS_AUTO3STATE = 0x06;
inline constexpr std::uint32_t BS_GROUPBOX = 0x07;
inline constexpr std::uint32_t BS_USERBUTTON = 0x08;
inline constexpr std::uint32_t BS_AUTORADIOBUTTON = 0x09;
inline constexpr std::uint32_t BS_OWNERDRAW = 0x0B;
inline constexpr std::uint32_t BS_LEFTTEXT = 0x20;
// Removes modifiers such as BS_LEFTTEXT before the comparison: 0x23 & 0x0F is 0x03, an automatic
// check box. Testing single bits would fail, since BS_AUTORADIOBUTTON (9) contains the bit of
// BS_DEFPUSHBUTTON (1).
inline constexpr std::uint32_t BS_TYPEMASK = 0x0F;

// Edit styles.
inline constexpr std::uint32_t ES_LEFT = 0x0000;
inline constexpr std::uint32_t ES_CENTER = 0x0001;
inline constexpr std::uint32_t ES_RIGHT = 0x0002;
inline constexpr std::uint32_t ES_MULTILINE = 0x0004;
// When an edit has both case styles, Control::setText lowers first and raises last, so upper case
// wins.
inline constexpr std::uint32_t ES_UPPERCASE = 0x0008;
inline constexpr std::uint32_t ES_LOWERCASE = 0x0010;
inline constexpr std::uint32_t ES_PASSWORD = 0x0020;
inline constexpr std::uint32_t ES_AUTOVSCROLL = 0x0040;
inline constexpr std::uint32_t ES_AUTOHSCROLL = 0x0080;
inline constexpr std::uint32_t ES_NOHIDESEL = 0x0100;
inline constexpr std::uint32_t ES_OEMCONVERT = 0x0400;
// Can change during the life of an edit, through Control::setReadOnly. The same bit is
// LBS_EXTENDEDSEL in a list box.
inline constexpr std::uint32_t ES_READONLY = 0x0800;
inline constexpr std::uint32_t ES_WANTRETURN = 0x1000;

// List box styles.
inline constexpr std::uint32_t LBS_NOTIFY = 0x0001;
inline constexpr std::uint32_t LBS_SORT = 0x0002;
inline constexpr std::uint32_t LBS_NOREDRAW = 0x0004;
inline constexpr std::uint32_t LBS_MULTIPLESEL = 0x0008;
inline constexpr std::uint32_t LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr std::uint32_t LBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr std::uint32_t LBS_HASSTRINGS = 0x0040;
inline constexpr std::uint32_t LBS_USETABSTOPS = 0x0080;
inline constexpr std::uint32_t LBS_NOINTEGRALHEIGHT = 0x0100;
inline constexpr std::uint32_t LBS_MULTICOLUMN = 0x0200;
inline constexpr std::uint32_t LBS_WANTKEYBOARDINPUT = 0x0400;
inline constexpr std::uint32_t LBS_EXTENDEDSEL = 0x0800;
inline constexpr std::uint32_t LBS_DISABLENOSCROLL = 0x1000;
// Joins list box bits with window bits: 0x0001 | 0x0002 | 0x00200000 | 0x00800000 gives
// 0x00A00003.
inline constexpr std::uint32_t LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;

// Combo box styles (the low bits are the kind).
inline constexpr std::uint32_t CBS_SIMPLE = 0x0001;
inline constexpr std::uint32_t CBS_DROPDOWN = 0x0002;
// Has the bits of both CBS_SIMPLE and CBS_DROPDOWN, so mask with CBS_TYPEMASK and compare.
inline constexpr std::uint32_t CBS_DROPDOWNLIST = 0x0003;
inline constexpr std::uint32_t CBS_OWNERDRAWFIXED = 0x0010;
inline constexpr std::uint32_t CBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr std::uint32_t CBS_AUTOHSCROLL = 0x0040;
inline constexpr std::uint32_t CBS_OEMCONVERT = 0x0080;
// Differs from LBS_SORT (0x0002), which is why Control::addString chooses the bit by class.
inline constexpr std::uint32_t CBS_SORT = 0x0100;
inline constexpr std::uint32_t CBS_HASSTRINGS = 0x0200;
inline constexpr std::uint32_t CBS_NOINTEGRALHEIGHT = 0x0400;
inline constexpr std::uint32_t CBS_TYPEMASK = 0x0003;

// Scroll bar styles.
inline constexpr std::uint32_t SBS_HORZ = 0x0000;
inline constexpr std::uint32_t SBS_VERT = 0x0001;

// Notification codes carried by onCommand(id, notify).
inline constexpr int BN_CLICKED = 0;
// Codes are unique only within one class: 5 is also LBN_KILLFOCUS and CBN_EDITCHANGE. A handler
// must know from the id which class of control sent the code.
inline constexpr int BN_DOUBLECLICKED = 5;
inline constexpr int EN_SETFOCUS = 0x0100;
inline constexpr int EN_KILLFOCUS = 0x0200;
inline constexpr int EN_CHANGE = 0x0300;
inline constexpr int EN_UPDATE = 0x0400;
inline constexpr int EN_MAXTEXT = 0x0501;
inline constexpr int LBN_SELCHANGE = 1;
inline constexpr int LBN_DBLCLK = 2;
inline constexpr int LBN_SELCANCEL = 3;
inline constexpr int LBN_SETFOCUS = 4;
inline constexpr int LBN_KILLFOCUS = 5;
inline constexpr int CBN_SELCHANGE = 1;
inline constexpr int CBN_DBLCLK = 2;
// The combo box focus codes are one lower than the list box ones: 4 is LBN_SETFOCUS but
// CBN_KILLFOCUS.
inline constexpr int CBN_SETFOCUS = 3;
inline constexpr int CBN_KILLFOCUS = 4;
inline constexpr int CBN_EDITCHANGE = 5;
inline constexpr int CBN_EDITUPDATE = 6;
inline constexpr int CBN_DROPDOWN = 7;

// Scroll codes carried by onHScroll / onVScroll.
inline constexpr int SB_LINEUP = 0;
// Horizontal and vertical names share their numbers; the direction follows from whether onHScroll
// or onVScroll receives the code.
inline constexpr int SB_LINELEFT = 0;
inline constexpr int SB_LINEDOWN = 1;
inline constexpr int SB_LINERIGHT = 1;
inline constexpr int SB_PAGEUP = 2;
inline constexpr int SB_PAGELEFT = 2;
inline constexpr int SB_PAGEDOWN = 3;
inline constexpr int SB_PAGERIGHT = 3;
inline constexpr int SB_THUMBPOSITION = 4;
inline constexpr int SB_THUMBTRACK = 5;
inline constexpr int SB_TOP = 6;
inline constexpr int SB_LEFT = 6;
inline constexpr int SB_BOTTOM = 7;
inline constexpr int SB_RIGHT = 7;
// The highest code Control::scroll accepts; SB_LINEUP is the lowest.
inline constexpr int SB_ENDSCROLL = 8;

// Check states.
inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;
// The three states must stay 0, 1 and 2, because Control::press steps a three-state button with
// (check + 1) % 3.
inline constexpr int BST_INDETERMINATE = 2;

// List and combo box results.
inline constexpr int LB_ERR = -1;
// Equal to LB_ERR, so the item methods of Control return LB_ERR for both classes.
inline constexpr int CB_ERR = -1;

// Message-box styles: buttons (low four bits), icon, default button, modality.
inline constexpr unsigned MB_OK = 0x0000;
inline constexpr unsigned MB_OKCANCEL = 0x0001;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr unsigned MB_YESNOCANCEL = 0x0003;
inline constexpr unsigned MB_YESNO = 0x0004;
inline constexpr unsigned MB_RETRYCANCEL = 0x0005;
// Each mask cuts one field out of the style. MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is 0x0124,
// which splits into 0x0004, 0x0020 and 0x0100.
inline constexpr unsigned MB_TYPEMASK = 0x000F;
inline constexpr unsigned MB_ICONHAND = 0x0010;
inline constexpr unsigned MB_ICONSTOP = 0x0010;
inline constexpr unsigned MB_ICONQUESTION = 0x0020;
// Contains the bits of MB_ICONHAND and MB_ICONQUESTION, so compare the icon after MB_ICONMASK.
inline constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
inline constexpr unsigned MB_ICONASTERISK = 0x0040;
inline constexpr unsigned MB_ICONINFORMATION = 0x0040;
inline constexpr unsigned MB_ICONMASK = 0x00F0;
inline constexpr unsigned MB_DEFBUTTON1 = 0x0000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x0100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x0200;
inline constexpr unsigned MB_DEFMASK = 0x0F00;
inline constexpr unsigned MB_APPLMODAL = 0x0000;
inline constexpr unsigned MB_SYSTEMMODAL = 0x1000;
inline constexpr unsigned MB_TASKMODAL = 0x2000;

// Button ids: message-box results and the standard dialog commands.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

}  // namespace w16
