// Identifiers of the settings dialog's resources, shared by the resource
// script and the code. A control's tooltip is the string of the same number.
#pragma once

#define IDD_SETUP 100
#define IDD_OPTIONS 101
#define IDD_MUSIC 102

#define IDC_STATIC_TEXT 999

// The dialog and its button row.
#define IDC_SSTAB1 1000
#define IDC_CMDABOUT 1001
#define IDC_CMDHELP 1002
#define IDC_CMDOK 1003

// The "Options" tab.
#define IDC_FRAME1 1010
#define IDC_FRAME6 1011
#define IDC_CHKCALENDAR 1012
#define IDC_LBLDELAYTITLE 1013
#define IDC_HSBDELAY 1014
#define IDC_LBLDELAY 1015
#define IDC_LBLMOUSETITLE 1016
#define IDC_HSBMOUSES 1017
#define IDC_TXTMOUSES 1018
#define IDC_CMDRESTORE 1019
#define IDC_LIST1 1020
#define IDC_CMDADD 1021
#define IDC_CMDCLEAR 1022
#define IDC_CMDDELETE 1023
#define IDC_LBLNUM 1024
#define IDC_LBLRUNNING 1025
#define IDC_CHKFITLARGE 1026
#define IDC_OPTBG0 1100 /* to 1102 */

// The "Music" tab.
#define IDC_CHKMUSIC 1030
#define IDC_COMMAND1 1031
#define IDC_CBOSOUNDOFF 1032
#define IDC_LBLMUSICRUNNING 1033
#define IDC_CHKMIDI0 1200 /* to 1209 */
#define IDC_CMDTEST0 1300 /* to 1309 */

// Texts the code shows that are not a control's own.
#define IDS_TAB_OPTIONS 2000
#define IDS_TAB_MUSIC 2001
