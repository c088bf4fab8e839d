#!/usr/bin/env python3
"""Writes the HR document templates (RTF_*.rtf) and doc_templates.qrc.

The templates are 7-bit RTF in code page 1251: every character above 127 is written
as \\'xx (\\uN? when code page 1251 has no byte for it). A placeholder is "</$" + name
+ ">". Run it after changing a text here and commit what it writes:

    python3 personnel/templates/make_templates.py
"""

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))

HEADER = ("{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1026"
          "{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}}\n"
          "\\viewkind4\\uc1\n")


def escape(text):
    out = []
    for ch in text:
        code = ord(ch)
        if ch in '\\{}':
            out.append('\\' + ch)
        elif ch == '\t':
            out.append('\\tab ')
        elif ch == '\n':
            out.append('\\line ')
        elif code < 128:
            out.append(ch)
        else:
            try:
                byte = ch.encode('cp1251')[0]
                out.append("\\'%02x" % byte)
            except UnicodeEncodeError:
                out.append('\\u%d?' % (code if code < 32768 else code - 65536))
    return ''.join(out)


def inline(text):
    """**bold**, //italic// and __underlined__ spans."""
    parts = re.split(r'(\*\*|//|__)', text)
    state = {'**': False, '//': False, '__': False}
    words = {'**': ('\\b ', '\\b0 '), '//': ('\\i ', '\\i0 '), '__': ('\\ul ', '\\ulnone ')}
    out = []
    for part in parts:
        if part in state:
            state[part] = not state[part]
            out.append(words[part][0] if state[part] else words[part][1])
        else:
            out.append(escape(part))
    return ''.join(out)


ALIGN = {'l': '\\ql', 'c': '\\qc', 'r': '\\qr', 'j': '\\qj'}


def para(text='', align='j', size=12, bold=False, fi=0, li=0, ri=0, after=0, font=0):
    """A paragraph: size in points, indents in millimetres, space after in points."""
    codes = ['\\pard', ALIGN[align], '\\f%d' % font, '\\fs%d' % (size * 2)]
    if fi:
        codes.append('\\fi%d' % round(fi * 56.7))
    if li:
        codes.append('\\li%d' % round(li * 56.7))
    if ri:
        codes.append('\\ri%d' % round(ri * 56.7))
    if after:
        codes.append('\\sa%d' % (after * 20))
    body = inline(text)
    if bold:
        body = '\\b ' + body + '\\b0 '
    return ''.join(codes) + ' ' + body + '\\par\n'


def title(text, size=14):
    return para(text, 'c', size, bold=True)


def clause(text):
    return para(text, 'j', fi=10)


def blank():
    return para('')


def field(label, value):
    """A line of a form: the label, then the value or a dotted line."""
    return para(label + ' ' + value, 'l')


def document(*paragraphs):
    return HEADER + ''.join(paragraphs) + '}\n'


def signatures(left_role, left_name, right_role, right_name):
    """The two parties' signatures: the first at the left margin, the second below it to the right."""
    return (blank() + blank()
            + para(left_role, 'l', bold=True)
            + para('.............................  /' + left_name + '/', 'l')
            + blank()
            + para(right_role, 'l', bold=True, li=95)
            + para('.............................  /' + right_name + '/', 'l', li=95))


def addressee(lines, li=0):
    """"ДО" in bold and the addressee's lines below it."""
    return para('ДО', 'l', bold=True, li=li) + ''.join(para(line, 'l', li=li) for line in lines)


INSTITUTE = ['ТЕРИТОРИАЛНОТО ПОДЕЛЕНИЕ НА', 'НАЦИОНАЛНИЯ ОСИГУРИТЕЛЕН ИНСТИТУТ', 'гр. </$grad>']

DOTS = '......................................................................'
SHORT = '...............................'

TEMPLATES = {}

# ---------------------------------------------------------------- labour contract
TEMPLATES['RTF_TR_DOG'] = document(
    para('</$firma>, </$firma_grad>', 'r', 10),
    blank(),
    title('ТРУДОВ ДОГОВОР'),
    para('№ </$DogNomer> от </$data> г.', 'c', bold=True),
    blank(),
    clause('Днес, </$data> г., в гр. </$grad>, на основание </$dog_osnovanie> от Кодекса на труда, '
           'между страните:'),
    clause('1. **</$firma>**, със седалище и адрес на управление: гр. </$firma_grad>, </$firma_adres>, '
           'ЕИК/БУЛСТАТ </$firma_bulstat>, представлявано от </$firma_MOL>, </$firma_MOL_dluj>, '
           'ЕГН </$firma_MOL_EGN>, наричано по-долу **РАБОТОДАТЕЛ**, и'),
    clause('2. **</$sluj_ime>**, ЕГН </$EGN>, с постоянен адрес: гр./с. </$sluj_grad>, област </$sluj_oblast>, '
           'пощенски код </$sluj_PCode>, </$sluj_adres>, лична карта № </$sluj_LK_nomer>, издадена на '
           '</$sluj_LK_data> г. от </$sluj_LK_izdatel>, образование </$sluj_obrazovanie>, специалност '
           '</$sluj_specialnost>, с трудов стаж </$sluj_staz_god> г. </$sluj_staz_mes> м. </$sluj_staz_dni> д., '
           'наричан по-долу **РАБОТНИК/СЛУЖИТЕЛ**,'),
    clause('се сключи настоящият трудов договор за следното:'),
    blank(),
    para('I. ПРЕДМЕТ НА ДОГОВОРА', 'c', bold=True),
    clause('Чл. 1. Работодателят възлага, а работникът/служителят приема да изпълнява длъжността '
           '**</$sluj_dluj>**, с код по Националната класификация на професиите и длъжностите '
           '</$sluj_NKPD>, с място на работа гр. </$firma_grad>, </$firma_adres>.'),
    clause('Чл. 2. Договорът се сключва </$sluj_dog_vreme>.'),
    clause('Чл. 3. Работникът/служителят постъпва на работа на </$sluj_na_rabota_ot> г.'),
    blank(),
    para('II. ВЪЗНАГРАЖДЕНИЕ', 'c', bold=True),
    clause('Чл. 4. Работодателят заплаща на работника/служителя основно месечно трудово възнаграждение в '
           'размер на </$sluj_vuznagr> лв. (</$sluj_vuznagr_s_dumi>).'),
    clause('Чл. 5. За придобит трудов стаж и професионален опит работникът/служителят получава '
           'допълнително възнаграждение в размер на </$sluj_staz_procent> % от основното възнаграждение '
           'за всяка година стаж.'),
    clause('Чл. 6. Възнаграждението се изплаща веднъж месечно, не по-късно от последния работен ден на '
           'месеца, следващ месеца, за който се дължи.'),
    blank(),
    para('III. РАБОТНО ВРЕМЕ И ОТПУСК', 'c', bold=True),
    clause('Чл. 7. Работното време е </$sluj_vid_rabotno_vreme>, с продължителност '
           '</$sluj_rabotno_vreme_chasa> дневно при петдневна работна седмица.'),
    clause('Чл. 8. Работникът/служителят има право на основен платен годишен отпуск в размер на '
           '</$sluj_god_plat_otp> работни дни.'),
    blank(),
    para('IV. ПРАВА И ЗАДЪЛЖЕНИЯ НА СТРАНИТЕ', 'c', bold=True),
    clause('Чл. 9. Работникът/служителят е длъжен да изпълнява трудовите си задължения добросъвестно, '
           'да спазва трудовата дисциплина, правилата за здравословни и безопасни условия на труд и '
           'вътрешните правила на работодателя.'),
    clause('Чл. 10. Работодателят е длъжен да осигури на работника/служителя условия за изпълнение на '
           'работата, да му изплаща уговореното възнаграждение и да го осигурява според закона.'),
    blank(),
    para('V. ДРУГИ УСЛОВИЯ', 'c', bold=True),
    clause('Чл. 11. </$drugi_usloviq>'),
    clause('Чл. 12. За неуредените в договора въпроси се прилагат разпоредбите на Кодекса на труда и '
           'нормативните актове по прилагането му.'),
    clause('Чл. 13. Работодателят изпраща уведомление за сключването на договора до </$NAP_TD_TP> на '
           'Националната агенция за приходите – </$NAP_grad> в срок от три дни от сключването му.'),
    clause('Договорът се състави в два еднообразни екземпляра – по един за всяка от страните.'),
    signatures('РАБОТОДАТЕЛ:', '</$firma_MOL>', 'РАБОТНИК/СЛУЖИТЕЛ:', '</$sluj_ime>'),
    blank(),
    clause('Работникът/служителят получи екземпляр от договора, подписан от двете страни, и копие от '
           'уведомлението до НАП на ........................ г.'),
    para('Подпис: .............................', 'r'),
)

# ---------------------------------------------------------------- additional agreement
TEMPLATES['RTF_DOPSPOR'] = document(
    para('</$firma>, </$firma_grad>', 'r', 10),
    blank(),
    title('ДОПЪЛНИТЕЛНО СПОРАЗУМЕНИЕ'),
    para('№ </$sporNomer> от </$data> г.', 'c', bold=True),
    para('към трудов договор № </$td_nomer> от </$td_data> г.', 'c'),
    blank(),
    clause('Днес, </$data> г., в гр. </$grad>, на основание чл. 119 от Кодекса на труда, между страните:'),
    clause('1. **</$firma>**, със седалище и адрес на управление: гр. </$firma_grad>, </$firma_adres>, '
           'ЕИК/БУЛСТАТ </$firma_bulstat>, представлявано от </$firma_MOL>, ЕГН </$firma_MOL_EGN>, наричано '
           'по-долу **РАБОТОДАТЕЛ**, и'),
    clause('2. **</$sluj_ime>**, ЕГН </$EGN>, с адрес: </$sluj_adres>, лична карта № </$sluj_LK_nomer>, '
           'издадена на </$sluj_LK_data> г. от </$sluj_LK_izdatel>, наричан по-долу **РАБОТНИК/СЛУЖИТЕЛ**,'),
    clause('се сключи настоящото допълнително споразумение, с което страните изменят трудовия договор, '
           'както следва:'),
    blank(),
    para('</$spor_promeni>', 'j', li=10),
    blank(),
    clause('Останалите условия на трудовия договор остават непроменени.'),
    clause('Работодателят изпраща уведомление за промяната до Националната агенция за приходите – '
           '</$NAP_grad>, когато законът го изисква.'),
    clause('Споразумението се състави в два еднообразни екземпляра – по един за всяка от страните – и '
           'е неразделна част от трудовия договор.'),
    signatures('РАБОТОДАТЕЛ:', '</$firma_MOL>', 'РАБОТНИК/СЛУЖИТЕЛ:', '</$sluj_ime>'),
    blank(),
    clause('Екземпляр от споразумението получих на ........................ г.'),
    para('Подпис: .............................', 'r'),
)

# ---------------------------------------------------------------- termination order
TEMPLATES['RTF_PREKR'] = document(
    para(DOTS, 'c'),
    para('(наименование на работодателя)', 'c', 9),
    blank(),
    title('ЗАПОВЕД'),
    para('№ </$prekrNomer> от </$prekrData> г.', 'c', bold=True),
    blank(),
    clause('На основание </$prekr_osnovanie> от Кодекса на труда'),
    blank(),
    para('ПРЕКРАТЯВАМ ТРУДОВОТО ПРАВООТНОШЕНИЕ', 'c', bold=True),
    blank(),
    clause('с **</$sluj_ime>**, ЕГН </$EGN>, на длъжност </$sluj_dluj>, считано от </$prekr_ot_data> г.'),
    blank(),
    clause('На лицето да се изплатят следните обезщетения:'),
    para('</$obezs>', 'j', li=10),
    blank(),
    clause('Заповедта да се връчи на лицето срещу подпис. Копие от нея да се предаде на '
           'длъжностното лице, което води личните дела и изплаща възнагражденията.'),
    blank(), blank(),
    para('Работодател: .............................', 'r'),
    blank(),
    clause('Запознат съм със заповедта и получих екземпляр от нея на ........................ г.'),
    para('Подпис: .............................', 'r'),
)


# ---------------------------------------------------------------- requests and order for leave
def leave_request(kind, law):
    return document(
        addressee(['</$firma_MOL>', 'УПРАВИТЕЛ НА', '</$firma>'], li=90),
        blank(), blank(),
        title('МОЛБА'),
        blank(),
        para('от </$sluj_ime>', 'c'),
        para('на длъжност ' + SHORT, 'c'),
        blank(),
        para('УВАЖАЕМИ ГОСПОДИН/ГОСПОЖО УПРАВИТЕЛ,', 'l', bold=True, fi=10),
        blank(),
        clause('Моля да ми бъде разрешен ' + kind + ' в размер на ........ работни дни, считано от '
               '........................ г. до ........................ г. включително, на основание '
               + law + ' от Кодекса на труда.'),
        blank(),
        clause('Прилагам: ' + SHORT),
        blank(), blank(),
        para('Дата: ........................ г.', 'l'),
        para('С уважение: .............................', 'r'),
        para('/</$sluj_ime>/', 'r'),
        blank(), blank(),
        para('Разрешавам: .............................', 'l'),
        para('/</$firma_MOL>/', 'l'),
    )


TEMPLATES['RTF_PLAT_OTP'] = leave_request('платен годишен отпуск', 'чл. 155')
TEMPLATES['RTF_NEPL_OTP'] = leave_request('неплатен отпуск', 'чл. 160')

TEMPLATES['RTF_ZAP_PL_OTP'] = document(
    title('</$firma>'),
    para('гр. </$firma_grad>', 'c'),
    blank(), blank(),
    title('ЗАПОВЕД'),
    para('№ ........ от ........................ г.', 'c', bold=True),
    blank(),
    clause('На основание чл. 155, ал. 1 от Кодекса на труда и молба вх. № ........ от '
           '........................ г.'),
    blank(),
    para('РАЗРЕШАВАМ', 'c', bold=True),
    blank(),
    clause('на **</$sluj_ime>**, на длъжност </$sluj_dluj>, платен годишен отпуск в размер на ........ '
           'работни дни за ........ г., считано от ........................ г. до '
           '........................ г. включително.'),
    clause('Възнаграждението за времето на отпуска да се изплати според чл. 177 от Кодекса на труда.'),
    clause('Заповедта да се връчи на лицето за сведение и изпълнение и да се приложи към личното му '
           'дело.'),
    blank(), blank(),
    para('Работодател: .............................', 'r'),
    blank(),
    para('Запознат/а съм: .............................', 'l'),
    para('Дата: ........................ г.', 'l'),
)


# ---------------------------------------------------------------- the institute's claim forms
def person_block():
    return (field('Трите имена:', '</$sluj_ime>')
            + field('ЕГН:', '</$EGN>')
            + field('Постоянен адрес: гр./с.', '</$sluj_grad>, пощенски код </$sluj_PCode>, област '
                    '</$sluj_oblast>')
            + field('ул./ж.к., №, бл., вх., ап.:', '</$sluj_adres>')
            + field('Телефон:', SHORT))


def employer_block(bulstat):
    lines = field('Осигурител:', '</$firma>')
    if bulstat:
        lines += field('ЕИК/БУЛСТАТ:', '</$firma_bulstat>')
    return lines


def employer_signature():
    return (blank()
            + para('Вярно с данните на осигурителя:', 'l', bold=True)
            + para('</$firma_MOL>, </$firma_MOL_dluj>', 'l')
            + para('Подпис и печат: .............................', 'l'))


def claim_form(annex, name, subject, statements, bulstat=False):
    paragraphs = [
        para('Приложение № %d' % annex, 'r', 10, bold=True),
        blank(),
        addressee(INSTITUTE),
        blank(),
        title(name),
        para(subject, 'c'),
        blank(),
        para('Данни за лицето', 'l', bold=True),
        person_block(),
        blank(),
        para('Данни за осигурителя', 'l', bold=True),
        employer_block(bulstat),
        blank(),
        para('Декларирам, че:', 'l', bold=True),
    ]
    for number, statement in enumerate(statements, 1):
        paragraphs.append(para('%d. %s' % (number, statement), 'j', li=5))
    paragraphs += [
        blank(),
        clause('Известно ми е, че за неверни данни нося отговорност по чл. 313 от Наказателния кодекс и '
               'че неправилно полученото обезщетение се възстановява заедно със законната лихва.'),
        blank(),
        para('Дата: ........................ г.', 'l'),
        para('гр. </$grad>', 'l'),
        para('Подпис на лицето: .............................', 'r'),
        employer_signature(),
    ]
    return document(*paragraphs)


TEMPLATES['RTF_FRC1'] = claim_form(
    1, 'ДЕКЛАРАЦИЯ', 'за изплащане на парично обезщетение за бременност и раждане',
    ['Ползвам отпуск за бременност и раждане от ........................ г.',
     'Детето е родено на ........................ г. / Раждането предстои на ........................ г.',
     'През периода на отпуска не получавам трудово възнаграждение.',
     'Обезщетението желая да получавам: ' + SHORT])
TEMPLATES['RTF_FRC2'] = claim_form(
    2, 'ЗАЯВЛЕНИЕ-ДЕКЛАРАЦИЯ',
    'за изплащане на парично обезщетение при бременност и раждане от 135 до 410 дни',
    ['Детето ' + SHORT + ', ЕГН ' + SHORT + ', е родено на ........................ г.',
     'Желая да ползвам отпуск от 135-ия до 410-ия ден от раждането, считано от ........................ г.',
     'Детето не е настанено в детско заведение на пълна държавна издръжка и не е дадено за '
     'осиновяване.'])
TEMPLATES['RTF_FRC3'] = claim_form(
    3, 'ЗАЯВЛЕНИЕ-ДЕКЛАРАЦИЯ', 'за изплащане на парично обезщетение за отглеждане на малко дете '
    '(чл. 53 от Кодекса за социално осигуряване)',
    ['Детето ' + SHORT + ', ЕГН ' + SHORT + ', е ........ по ред.',
     'Ползвам отпуск за отглеждане на малко дете до 2-годишна възраст, считано от ........................ г.',
     'Детето не е настанено в детско заведение на пълна държавна издръжка.'])
TEMPLATES['RTF_FRC4'] = claim_form(
    4, 'ЗАЯВЛЕНИЕ-ДЕКЛАРАЦИЯ', 'за изплащане на парично обезщетение за отглеждане на малко дете '
    '(чл. 54 от Кодекса за социално осигуряване)',
    ['Детето ' + SHORT + ', ЕГН ' + SHORT + ', е родено на ........................ г.',
     'Започвам работа преди изтичане на отпуска за отглеждане на дете, считано от '
     '........................ г.',
     'Другият родител не ползва отпуск за отглеждане на същото дете.'])
TEMPLATES['RTF_FRC5'] = claim_form(
    5, 'ЗАЯВЛЕНИЕ-ДЕКЛАРАЦИЯ', 'за изплащане на парична помощ по чл. 11, ал. 3 от Кодекса за социално '
    'осигуряване', ['Причината за искането на помощта е: ' + DOTS,
                    'Прилагам документите, които удостоверяват обстоятелствата: ' + SHORT],
    bulstat=True)
TEMPLATES['RTF_FRC6'] = claim_form(
    6, 'ЗАЯВЛЕНИЕ-ДЕКЛАРАЦИЯ', 'за изплащане на парична помощ при смърт',
    ['Починалото лице е ' + SHORT + ', ЕГН ' + SHORT + ', починало на ........................ г.',
     'Аз съм ' + SHORT + ' на починалото лице (родство).',
     'Други наследници с право на помощта: ' + DOTS], bulstat=True)
TEMPLATES['RTF_FRC11'] = claim_form(
    11, 'ЗАЯВЛЕНИЕ', 'за изплащане на парични обезщетения след прекратяване или ликвидация на '
    'осигурителя', ['Осигурителят е прекратен/в ликвидация от ........................ г.',
                    'Искам да ми бъде изплатено обезщетение за ' + SHORT + ' за периода от '
                    '........................ г. до ........................ г.'], bulstat=True)
TEMPLATES['RTF_FRC12'] = claim_form(
    12, 'ДЕКЛАРАЦИЯ', 'за промяна на обстоятелствата, свързани с изплащането на обезщетение',
    ['Считано от ........................ г. настъпи следната промяна: ' + DOTS,
     'Промяната засяга обезщетението за ' + SHORT + '.'], bulstat=True)
TEMPLATES['RTF_FRC13'] = claim_form(
    13, 'ЗАЯВЛЕНИЕ-ДЕКЛАРАЦИЯ', 'за изплащане на обезщетение при раждане по чл. 50, ал. 6 от Кодекса за '
    'социално осигуряване', ['Детето ' + SHORT + ', ЕГН ' + SHORT + ', е родено на ........................ г.',
                              'Майката на детето ' + SHORT + ' прехвърля на бащата правото на отпуск, считано '
                              'от ........................ г.'])
TEMPLATES['RTF_FRC14'] = claim_form(
    14, 'ЗАЯВЛЕНИЕ-ДЕКЛАРАЦИЯ', 'за изплащане на обезщетение при раждане по чл. 50, ал. 7 от Кодекса за '
    'социално осигуряване', ['Детето ' + SHORT + ', ЕГН ' + SHORT + ', е родено на ........................ г.',
                              'Ползвам отпуск като баща на детето от ........................ г. до '
                              '........................ г.'])

TEMPLATES['RTF_FRC7'] = document(
    para('Приложение № 7', 'r', 10, bold=True),
    blank(),
    addressee(INSTITUTE),
    blank(),
    title('ДЕКЛАРАЦИЯ'),
    para('за банковата сметка, по която да се изплащат паричните обезщетения', 'c'),
    blank(),
    person_block(),
    field('Лична карта №', '</$sluj_LK_nomer>, издадена на </$sluj_LK_data> г. от </$sluj_LK_izdatel>'),
    blank(),
    clause('Желая паричните обезщетения и помощи от държавното обществено осигуряване да ми бъдат '
           'изплащани по следната банкова сметка:'),
    field('IBAN:', DOTS),
    field('BIC:', SHORT),
    field('Банка:', DOTS),
    field('Титуляр на сметката:', '</$sluj_ime>'),
    blank(),
    clause('Задължавам се да уведомя института при промяна на сметката.'),
    blank(),
    para('Дата: ........................ г.', 'l'),
    para('гр. </$grad>', 'l'),
    para('Подпис на лицето: .............................', 'r'),
)

TEMPLATES['RTF_FRC8'] = document(
    para('Приложение № 8', 'r', 10, bold=True),
    blank(),
    para('</$firma>', 'l', bold=True),
    para('ЕИК/БУЛСТАТ </$firma_bulstat>', 'l'),
    para('гр. </$firma_grad>, </$firma_adres>', 'l'),
    blank(),
    addressee(INSTITUTE, li=90),
    blank(), blank(),
    title('ПРИДРУЖИТЕЛНО ПИСМО'),
    para('Изх. № ........ от ........................ г.', 'c'),
    blank(),
    para('УВАЖАЕМИ ГОСПОЖИ И ГОСПОДА,', 'l', bold=True, fi=10),
    blank(),
    clause('Изпращаме Ви документите на осигурените при нас лица за изплащане на парични обезщетения и '
           'помощи от държавното обществено осигуряване, описани в приложения опис.'),
    clause('Брой на лицата: ........ Брой на документите: ........'),
    clause('За въпроси по документите: ' + SHORT + ', телефон ' + SHORT + '.'),
    blank(),
    para('Приложение: опис на документите.', 'l'),
    blank(), blank(),
    para('С уважение:', 'r'),
    para('.............................', 'r'),
    para('/</$firma_MOL>, </$firma_MOL_dluj>/', 'r'),
)


def inventory_row(number):
    return para('%d.\t........\t%s' % (number, DOTS[:56]), 'l')


TEMPLATES['RTF_FRC9'] = document(
    para('Приложение № 9', 'r', 10, bold=True),
    blank(),
    title('ОПИС'),
    para('на документите за изплащане на парични обезщетения и помощи', 'c'),
    blank(),
    field('Осигурител:', DOTS),
    field('ЕИК/БУЛСТАТ:', SHORT),
    field('Придружително писмо изх. №', '........ от ........................ г.'),
    blank(),
    para('№\tБрой\tЛице, ЕГН и вид на документа', 'l', bold=True),
    *[inventory_row(n) for n in range(1, 11)],
    blank(),
    field('Общ брой на документите:', '........'),
    blank(),
    para('Дата: ........................ г.', 'l'),
    para('Съставил: .............................', 'r'),
    blank(),
    para('Приел в НОИ: .............................', 'l'),
    para('Дата на приемане: ........................ г.', 'l'),
)


def main():
    names = sorted(TEMPLATES, key=lambda n: (len(n), n))
    for name in names:
        text = TEMPLATES[name]
        data = text.encode('ascii')
        with open(os.path.join(HERE, name + '.rtf'), 'wb') as f:
            f.write(data)
    lines = ['<RCC>', '    <qresource prefix="/">']
    for name in names:
        lines.append('        <file alias="%s">templates/%s.rtf</file>' % (name, name))
    lines += ['    </qresource>', '</RCC>', '']
    with open(os.path.join(HERE, '..', 'doc_templates.qrc'), 'w') as f:
        f.write('\n'.join(lines))


if __name__ == '__main__':
    main()
